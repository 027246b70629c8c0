#pragma once

#include "app/core/kit/IInteractable.h"
#include "app/games/physics/maze/MazeInteractableTrigger.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/audio/EAudioClip.h"

#include <cstdint>

namespace Pemlo::AnimalMaze {

// A collectable item (on the object with the item's animator): touched by the baby it plays its
// collection, whose animation calls PickupInteraction: a sound, the pickup effect where it stood,
// and the item goes. Its jiggle animation calls StartJiggleCooldown.
class MazeInteractableScript : public engine::Component, public IInteractable {
    ENGINE_OBJECT(MazeInteractableScript, engine::Component,
                  "Pemlo::AnimalMaze::MazeInteractableScript")
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    engine::Vector2 startingPos() const override { return m_startingPos; }
    void setStartingPos(const engine::Vector2& position) override { m_startingPos = position; }
    bool canSelect() const override { return m_canSelect; }
    void setCanSelect(bool canSelect) override { m_canSelect = canSelect; }
    void PerformAction() override;

    void PickupInteraction();
    void StartJiggleCooldown();
    bool collected() const { return m_collected; }

private:
    engine::Routine JiggleCooldownCO();
    engine::Animator* animator();

    std::int32_t m_playerLayer = 1 << 20;
    // The zone on the item's root, the object the layout made.
    engine::Ref<MazeInteractableTrigger> m_interactableTrigger;
    // Seconds between jiggles while the baby stays near.
    float m_jiggleCooldownDuration = 2.0f;
    Kavri::AudioManager::EAudioClip m_mazeInteractableSFX =
        Kavri::AudioManager::EAudioClip::MAZE_HEART;

    // Runtime state.
    engine::Ref<engine::Animator> m_animator;
    bool m_audioPlayed = false;
    bool m_collected = false;
    engine::Vector2 m_startingPos;
    bool m_canSelect = false;

    ENGINE_FIELDS(m_playerLayer, m_interactableTrigger, m_jiggleCooldownDuration,
                  m_mazeInteractableSFX)
    ENGINE_METHODS(PickupInteraction, StartJiggleCooldown)
};

} // namespace Pemlo::AnimalMaze
