/*
 * Plays the configured clip through the shared audio handler, passing along its fade time.
 */
#include "app/core/widgets/ButtonPlayAudio.h"

#include "framework/audio/AudioHandler.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonPlayAudio)

void ButtonPlayAudio::PressCommand() {
    Kavri::AudioManager::AudioHandler::GetInstance().Play(m_audioClip, m_fadeTime);
}

} // namespace Pemlo
