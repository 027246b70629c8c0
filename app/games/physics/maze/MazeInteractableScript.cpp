/*
 * Runs a collectable item from first touch to removal, partly driven by calls from its animations.
 * A touch raises the animator's "Interact" flag, and PickupInteraction later does the actual
 * collecting. Jiggling is a loop shared with MazeInteractableTrigger: the trigger raises "Jiggle",
 * StartJiggleCooldown lowers it and waits, then the trigger is asked again.
 */
#include "app/games/physics/maze/MazeInteractableScript.h"

#include "app/games/physics/maze/AnimalMazeManager.h"
#include "app/games/physics/maze/MazeInteractableTrigger.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::AnimalMaze {

ENGINE_REGISTER(MazeInteractableScript)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

engine::Animator* MazeInteractableScript::animator() {
    if (!m_animator) {
        m_animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    }
    return m_animator.Get();
}

void MazeInteractableScript::OnTriggerEnter2D(engine::Collider2D& other) {
    Component::OnTriggerEnter2D(other);
    if (((static_cast<std::uint32_t>(m_playerLayer) >> other.GetGameObject().Layer()) & 1u) != 0) {
        PerformAction();
    }
}

void MazeInteractableScript::PerformAction() {
    if (engine::Animator* a = animator()) {
        // The jiggle is ended before the collection is requested, so this call doesn't leave both
        // flags raised.
        if (a->GetBool("Jiggle")) {
            a->SetBool("Jiggle", false);
        }
        a->SetBool("Interact", true);
    }
    // The flag is not reset here, so a repeated touch raises "Interact" again without repeating
    // the sound.
    if (!m_audioPlayed) {
        m_audioPlayed = true;
        if (AudioHandler::HasInstance()) {
            AudioHandler::GetInstance().Play(m_mazeInteractableSFX);
        }
    }
}

void MazeInteractableScript::PickupInteraction() {
    // A second call would repeat the sound and the effect and destroy the item twice.
    if (m_collected) {
        return;
    }
    m_collected = true;
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().Play(
            engine::Random::Range(0, 2) == 0 ? EAudioClip::MAZE_ITEM_01 : EAudioClip::MAZE_ITEM_02);
    }
    if (engine::Animator* a = animator()) {
        a->SetBool("Interact", false);
    }
    // With a trigger assigned, its whole object goes; without one, just the object holding this
    // component.
    engine::GameObject& itemRoot =
        m_interactableTrigger ? m_interactableTrigger->GetGameObject() : GetGameObject();
    AnimalMazeManager* manager = AnimalMazeManager::Find();
    if (manager && manager->pickupVFXGO()) {
        if (engine::GameObject* effect =
                engine::Instantiate(*manager->pickupVFXGO(), nullptr, GetTransform().Position(),
                                    engine::Quaternion::Identity())) {
            // The effect belongs to the maze and goes with it.
            manager->AddObjectToList(*effect);
        }
    }
    // Taken off the manager's list before it is destroyed, so the list isn't left holding an item
    // that is gone.
    if (manager) {
        manager->RemoveObjectFromList(itemRoot);
    }
    engine::Destroy(&itemRoot);
}

// "Jiggle" must be lowered here because PlayJiggleAnimation does nothing while it is still raised.
void MazeInteractableScript::StartJiggleCooldown() {
    if (engine::Animator* a = animator()) {
        a->SetBool("Jiggle", false);
    }
    StartRoutine(JiggleCooldownCO());
}

engine::Routine MazeInteractableScript::JiggleCooldownCO() {
    co_await engine::WaitSeconds(m_jiggleCooldownDuration);
    // The trigger decides whether to go on: if the baby has left, nothing is raised and the loop
    // rests until the next entry.
    if (m_interactableTrigger) {
        m_interactableTrigger->PlayJiggleAnimation();
    }
}

} // namespace Pemlo::AnimalMaze
