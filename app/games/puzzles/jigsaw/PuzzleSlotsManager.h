#pragma once

#include "app/games/puzzles/jigsaw/PuzzleSlotScript.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <vector>

namespace Pemlo::PuzzleGame {

// On a slots template: the slots of one difficulty in the same layout order as its pieces.
class PuzzleSlotsManager : public engine::Component {
    ENGINE_OBJECT(PuzzleSlotsManager, engine::Component, "Pemlo::PuzzleGame::PuzzleSlotsManager")
public:
    PuzzleSlotsManager() = default;

    // Cuts the picture into the slots and hides the picture.
    void SlicePuzzleSlots(engine::Image& image);
    void OnClickSlicePuzzleSlots(engine::Image& image) { SlicePuzzleSlots(image); }

    std::vector<PuzzleSlotScript*> slots() const;

private:
    std::vector<engine::Ref<PuzzleSlotScript>> m_puzzleSlotsList;
    float m_xStartingPoint = 985.0f;
    int m_horizontalCount = 2;
    int m_verticalCount = 2;

    ENGINE_FIELDS(m_puzzleSlotsList, m_xStartingPoint, m_horizontalCount, m_verticalCount)
};

} // namespace Pemlo::PuzzleGame
