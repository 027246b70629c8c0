/*
 * Plays an animation and a sound when the baby enters the trigger, then ends the animation a
 * second later. The cooldown flag allows one such timer at a time.
 */
#include "app/games/physics/maze/MazeAnimationInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::AnimalMaze {

ENGINE_REGISTER(MazeAnimationInteractable)

engine::Animator* MazeAnimationInteractable::animator() {
    if (!m_animator) {
        m_animator = engine::Ref<engine::Animator>(
            GetGameObject().GetComponentInChildren<engine::Animator>());
    }
    return m_animator.Get();
}

void MazeAnimationInteractable::OnTriggerEnter2D(engine::Collider2D& other) {
    Component::OnTriggerEnter2D(other);
    if (((static_cast<std::uint32_t>(m_playerLayer) >> other.GetGameObject().Layer()) & 1u) != 0) {
        PerformAction();
    }
}

// The cooldown stops with the object; a new one may start when it is shown again.
void MazeAnimationInteractable::OnDisabled() {
    Component::OnDisabled();
    m_coolingDown = false;
}

void MazeAnimationInteractable::PerformAction() {
    if (engine::Animator* a = animator()) {
        a->SetBool("Interact", true);
    }
    // A touch during the cooldown starts no second sound or timer, so the animation still ends one
    // second after the first touch.
    if (!m_coolingDown) {
        m_coolingDown = true;
        StartRoutine(CooldownCO());
    }
}

engine::Routine MazeAnimationInteractable::CooldownCO() {
    if (Kavri::AudioManager::AudioHandler::HasInstance()) {
        Kavri::AudioManager::AudioHandler::GetInstance().Play(m_mazeInteractableSFX);
    }
    co_await engine::WaitSeconds(1.0);
    // Fetched again because the animator may have gone during the wait.
    if (engine::Animator* a = animator()) {
        a->SetBool("Interact", false);
    }
    m_coolingDown = false;
}

} // namespace Pemlo::AnimalMaze
