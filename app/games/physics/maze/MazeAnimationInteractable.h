/*
 * Declares a component that can be set off by a trigger contact or by a direct PerformAction call
 * through IInteractable. The start position and the selectable flag are plain stored values with
 * no logic behind their accessors, while IsCoolingDown lets other code ask about the rest period.
 */
#pragma once

#include "app/core/kit/IInteractable.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/audio/EAudioClip.h"

#include <cstdint>

namespace Pemlo::AnimalMaze {

// Scenery that plays once when the baby touches it, with its sound, then rests for 1 s.
class MazeAnimationInteractable : public engine::Component, public IInteractable {
    ENGINE_OBJECT(MazeAnimationInteractable, engine::Component,
                  "Pemlo::AnimalMaze::MazeAnimationInteractable")
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDisabled() override;

    engine::Vector2 startingPos() const override { return m_startingPos; }
    void setStartingPos(const engine::Vector2& position) override { m_startingPos = position; }
    bool canSelect() const override { return m_canSelect; }
    void setCanSelect(bool canSelect) override { m_canSelect = canSelect; }
    void PerformAction() override;
    bool IsCoolingDown() const { return m_coolingDown; }

private:
    engine::Routine CooldownCO();
    engine::Animator* animator();

    // A bit mask, not a layer number: 1 << 20 sets bit 20 alone.
    std::int32_t m_playerLayer = 1 << 20;
    Kavri::AudioManager::EAudioClip m_mazeInteractableSFX =
        Kavri::AudioManager::EAudioClip::MAZE_TREES;

    // Runtime state.
    engine::Ref<engine::Animator> m_animator;
    bool m_coolingDown = false;
    engine::Vector2 m_startingPos;
    bool m_canSelect = false;

    // Runtime state stays out of this list, so only the mask and the sound are registered as
    // fields.
    ENGINE_FIELDS(m_playerLayer, m_mazeInteractableSFX)
};

} // namespace Pemlo::AnimalMaze
