/*
 * Plays the component's own audio source on enabling and on SelectDifficultyAudio, while
 * InteractablePressed goes through the shared audio handler. A missing source or handler just
 * means no sound.
 */
#include "app/games/physics/ocean/OceanCleanupSfx.h"

#include "framework/audio/AudioHandler.h"

namespace Pemlo::OceanCleanup {

ENGINE_REGISTER(OceanCleanupSfx)

void OceanCleanupSfx::OnEnabled() {
    SceneSingleton::OnEnabled();
    if (m_audioSource) {
        m_audioSource->Play();
    }
}

void OceanCleanupSfx::InteractablePressed() {
    if (Kavri::AudioManager::AudioHandler::HasInstance()) {
        Kavri::AudioManager::AudioHandler::GetInstance().Play(
            Kavri::AudioManager::EAudioClip::BUTTON_SELECT);
    }
}

void OceanCleanupSfx::SelectDifficultyAudio() {
    if (m_audioSource) {
        m_audioSource->Play();
    }
}

} // namespace Pemlo::OceanCleanup
