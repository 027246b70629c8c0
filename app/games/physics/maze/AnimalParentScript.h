#pragma once

#include "app/core/kit/IInteractable.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

#include <cstdint>

namespace Pemlo::AnimalMaze {

// The parent animal: when the baby touches it the two face each other, both play "Unite" and
// the meeting is raised, unless the game is already over.
class AnimalParentScript : public engine::Component, public IInteractable {
    ENGINE_OBJECT(AnimalParentScript, engine::Component, "Pemlo::AnimalMaze::AnimalParentScript")
public:
    void OnStarted() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    engine::Vector2 startingPos() const override { return m_startingPos; }
    void setStartingPos(const engine::Vector2& position) override { m_startingPos = position; }
    bool canSelect() const override { return m_canSelect; }
    void setCanSelect(bool canSelect) override { m_canSelect = canSelect; }
    void PerformAction() override;

private:
    void Touched(engine::GameObject& other);
    engine::Animator* animator();

    std::int32_t m_playerLayer = 1 << 20;

    // Runtime state.
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    engine::Ref<engine::Animator> m_childAnimator;
    engine::Ref<engine::SpriteRenderer> m_childSpriteRenderer;
    float m_childPosX = 0.0f;
    engine::Vector2 m_startingPos;
    bool m_canSelect = false;

    ENGINE_FIELDS(m_playerLayer)
};

} // namespace Pemlo::AnimalMaze
