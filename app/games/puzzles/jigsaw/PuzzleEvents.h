#pragma once

#include "framework/events/Event.h"

namespace Pemlo::PuzzleGame {

// A piece has been put on its own slot; the manager closes the tray's gap.
class EventPlacePuzzlePiece : public Kavri::Event {};

// Every piece has reached the tray; pieces become draggable.
class EventPiecesCompleteMoving : public Kavri::Event {};

} // namespace Pemlo::PuzzleGame
