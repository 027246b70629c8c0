#pragma once

#include "engine/ui/Image.h"

#include <vector>

namespace Pemlo::PuzzleGame {

class PuzzlePieceScript;
class PuzzleSlotScript;

// Cuts the picture of a UI image into the regions of a layout: element k = r x columns + c
// (row r from the picture's bottom edge) gets the region at x = its left corner offset +
// xStartingPoint and y = the heights of the elements below it in its column, as big as its own
// rectangle, in texture pixels from the lower-left corner, and the number k + 1. A region that
// does not lie inside the picture is refused with an error and leaves its element without a
// picture.
class PuzzlePiecesSlicer {
public:
    static void GeneratePuzzlePieces(engine::Image& puzzleImage,
                                     const std::vector<PuzzlePieceScript*>& pieces,
                                     float xStartingPoint, int horizontalCount, int verticalCount);
    static void GeneratePuzzleSlots(engine::Image& puzzleImage,
                                    const std::vector<PuzzleSlotScript*>& slots,
                                    float xStartingPoint, int horizontalCount, int verticalCount);

    // The sprite of one region, or null (with an error) when the region is not inside the texture.
    static std::shared_ptr<engine::Sprite> Cut(const std::shared_ptr<engine::Texture>& texture,
                                               const engine::Rect& region, const std::string& what);
};

} // namespace Pemlo::PuzzleGame
