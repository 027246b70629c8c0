/*
 * Hands the button's pairing type to PairingGameManager on a press; with no manager the choice is
 * skipped, but the select sound still plays.
 */
#include "app/games/puzzles/matchup/ButtonSelectPairingType.h"

#include "app/games/puzzles/matchup/PairingGameManager.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::PairingGame {

ENGINE_REGISTER(ButtonSelectPairingType)

void ButtonSelectPairingType::PressCommand() {
    if (auto* manager = PairingGameManager::GetInstance()) {
        manager->SetPairingType(m_pairingType);
    }
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::BUTTON_SELECT);
}

} // namespace Pemlo::PairingGame
