/*
 * Hands the button's difficulty to the memory game's manager, which then starts a deal; without a
 * manager the press still plays the select sound.
 */
#include "app/games/puzzles/memory/ButtonSelectDifficulty.h"

#include "app/games/puzzles/memory/MemoryGameManager.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::MemoryGame {

ENGINE_REGISTER(ButtonSelectDifficulty)

void ButtonSelectDifficulty::OnClickSelectDifficulty() {
    if (MemoryGameManager* manager = MemoryGameManager::GetInstance()) {
        manager->SetGameDifficulty(m_gameDifficulty);
    }
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::BUTTON_SELECT);
}

} // namespace Pemlo::MemoryGame
