/*
 * Passes the button's own difficulty to the puzzle manager on a click and plays the select sound;
 * each step is skipped if its target is absent, without holding back the other.
 */
#include "app/games/puzzles/jigsaw/ButtonSelectPuzzleDifficulty.h"

#include "app/games/puzzles/jigsaw/PuzzleGameManager.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::PuzzleGame {

ENGINE_REGISTER(ButtonSelectPuzzleDifficulty)

void ButtonSelectPuzzleDifficulty::OnClickSelectDifficulty() {
    if (PuzzleGameManager* manager = PuzzleGameManager::GetInstance()) {
        manager->SetGameDifficulty(m_gameDifficulty);
    }
    if (Kavri::AudioManager::AudioHandler::HasInstance()) {
        Kavri::AudioManager::AudioHandler::GetInstance().Play(
            Kavri::AudioManager::EAudioClip::BUTTON_SELECT);
    }
}

} // namespace Pemlo::PuzzleGame
