#pragma once

#include "app/core/kit/EGameDifficulty.h"
#include "engine/core/Component.h"

namespace Pemlo::PuzzleGame {

// A difficulty button of the jigsaw's window; its click is bound to OnClickSelectDifficulty.
class ButtonSelectPuzzleDifficulty : public engine::Component {
    ENGINE_OBJECT(ButtonSelectPuzzleDifficulty, engine::Component,
                  "Pemlo::PuzzleGame::ButtonSelectPuzzleDifficulty")
public:
    ButtonSelectPuzzleDifficulty() = default;

    void OnClickSelectDifficulty();
    EGameDifficulty difficulty() const { return m_gameDifficulty; }

private:
    EGameDifficulty m_gameDifficulty = EGameDifficulty::EASY;

    ENGINE_FIELDS(m_gameDifficulty)
    ENGINE_METHODS(OnClickSelectDifficulty)
};

} // namespace Pemlo::PuzzleGame
