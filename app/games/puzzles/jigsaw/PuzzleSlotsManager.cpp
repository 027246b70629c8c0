/*
 * Hands a layout's slots to the slicer, then hides the picture they were cut from.
 */
#include "app/games/puzzles/jigsaw/PuzzleSlotsManager.h"

#include "app/games/puzzles/jigsaw/PuzzlePiecesSlicer.h"
#include "engine/core/GameObject.h"

namespace Pemlo::PuzzleGame {

ENGINE_REGISTER(PuzzleSlotsManager)

std::vector<PuzzleSlotScript*> PuzzleSlotsManager::slots() const {
    std::vector<PuzzleSlotScript*> out;
    // Null entries are kept: dropping one would shift the number and region of each slot after it.
    for (const auto& slot : m_puzzleSlotsList) {
        out.push_back(slot.Get());
    }
    return out;
}

void PuzzleSlotsManager::SlicePuzzleSlots(engine::Image& image) {
    PuzzlePiecesSlicer::GeneratePuzzleSlots(image, slots(), m_xStartingPoint, m_horizontalCount,
                                            m_verticalCount);
    image.GetGameObject().SetActive(false);
}

} // namespace Pemlo::PuzzleGame
