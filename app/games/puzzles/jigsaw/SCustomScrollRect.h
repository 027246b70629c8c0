#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Pemlo::PuzzleGame {

class PuzzlePieceScript;

// One place in the tray, top to bottom.
struct SCustomScrollRect {
    bool containsPiece = false;
    engine::Ref<PuzzlePieceScript> puzzlePiece;
    // The place's local position in the tray's content.
    engine::Vector3 destinationPos;
};

} // namespace Pemlo::PuzzleGame
