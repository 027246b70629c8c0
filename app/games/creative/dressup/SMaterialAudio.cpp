/*
 * Plays the one of a material's three clips that matches the action asked for.
 */
#include "app/games/creative/dressup/SMaterialAudio.h"

#include "framework/audio/AudioHandler.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(SMaterialAudio)

void SMaterialAudio::playAudio(EAudioType audioType) const {
    using Kavri::AudioManager::AudioHandler;
    // There is no default case, so a value outside EAudioType plays nothing.
    switch (audioType) {
    case EAudioType::PICKUP:
        AudioHandler::GetInstance().Play(pickupSFX);
        break;
    case EAudioType::EQUIP:
        AudioHandler::GetInstance().Play(equipSFX);
        break;
    case EAudioType::DISCARD:
        AudioHandler::GetInstance().Play(discardSFX);
        break;
    }
}

} // namespace Pemlo::DressUp
