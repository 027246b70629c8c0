#pragma once

#include "app/core/kit/EGameDifficulty.h"
#include "engine/core/ContentRef.h"
#include "engine/core/Reflection.h"

namespace Pemlo::PuzzleGame {

// The layout of one difficulty: its pieces template (with a PuzzlePiecesManager) and its slots
// template (with a PuzzleSlotsManager), loaded from the game's pack.
struct SPuzzlePieceSpawn {
    ENGINE_RECORD(SPuzzlePieceSpawn, "Pemlo::PuzzleGame::SPuzzlePieceSpawn")
    // For authors; the list's position decides the difficulty (EASY 0, MEDIUM 1, HARD 2).
    EGameDifficulty gameDifficulty = EGameDifficulty::NONE;
    engine::ContentRef puzzlePiece;
    engine::ContentRef puzzleSlot;
    ENGINE_FIELDS(gameDifficulty, puzzlePiece, puzzleSlot)
};

} // namespace Pemlo::PuzzleGame
