/*
 * Counts each fruit fed, plays the eating sound and raises an animator flag that stays up until
 * the animation calls ReturnToIdleAnim.
 */
#include "app/games/physics/planting/PlantingCharacter.h"

#include "framework/audio/AudioHandler.h"

namespace Pemlo::PlantingGame {

ENGINE_REGISTER(PlantingCharacter)

engine::Animator* PlantingCharacter::animator() {
    if (!m_animator) {
        m_animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    }
    return m_animator.Get();
}

void PlantingCharacter::FeedCharacter() {
    ++m_eaten;
    if (engine::Animator* a = animator()) {
        a->SetBool("Eating", true);
    }
    // HasInstance is asked first, so feeding still works, silently, in a scene with no audio
    // handler.
    if (Kavri::AudioManager::AudioHandler::HasInstance()) {
        Kavri::AudioManager::AudioHandler::GetInstance().Play(
            Kavri::AudioManager::EAudioClip::PLANTING_EAT);
    }
}

void PlantingCharacter::ReturnToIdleAnim() {
    if (engine::Animator* a = animator()) {
        a->SetBool("Eating", false);
    }
}

} // namespace Pemlo::PlantingGame
