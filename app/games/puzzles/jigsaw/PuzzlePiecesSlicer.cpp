/*
 * Turns the measured rectangles of pieces or slots into sprites cut from one texture. Both public
 * generators run the same Slice walk and differ just in the callback that hands over number and
 * sprite, so a piece and a slot at the same list position get the same number. Slice works out
 * each region from the element's measurements, and Cut checks it and makes the sprite. The
 * elements must have been measured before the walk, since it reads their sizes and left edges.
 */
#include "app/games/puzzles/jigsaw/PuzzlePiecesSlicer.h"

#include "app/games/puzzles/jigsaw/PuzzlePieceScript.h"
#include "app/games/puzzles/jigsaw/PuzzleSlotScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace Pemlo::PuzzleGame {

namespace {

// Walks a layout in list order, handing each element its region.
template <typename Element, typename Give>
void Slice(engine::Image& puzzleImage, const std::vector<Element*>& elements, float xStartingPoint,
           int columns, int rows, Give give) {
    const std::shared_ptr<engine::Sprite>& picture = puzzleImage.GetSprite();
    std::shared_ptr<engine::Texture> texture = picture ? picture->GetTexture() : nullptr;
    if (!texture) {
        engine::Log::ErrorF("PuzzlePiecesSlicer: '{}' shows no picture to cut",
                            puzzleImage.GetGameObject().Name());
        return;
    }
    // A mismatch is logged but does not stop the walk: with too few elements it ends at the first
    // missing one, with too many the surplus is left untouched.
    if (columns <= 0 || rows <= 0 ||
        static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) != elements.size()) {
        engine::Log::ErrorF("PuzzlePiecesSlicer: a layout of {} x {} needs {} elements, it has {}",
                            columns, rows, std::max(columns, 0) * std::max(rows, 0),
                            elements.size());
    }
    // One running height for each column, so columns may be split at different heights. The max
    // keeps a negative column count from becoming a huge size.
    std::vector<float> heights(static_cast<std::size_t>(std::max(columns, 0)), 0.0f);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::size_t k = static_cast<std::size_t>(r * columns + c);
            if (k >= elements.size()) {
                return;
            }
            Element* element = elements[k];
            if (!element) {
                continue;
            }
            // Held by reference, so that the addition below moves this column's next region up.
            float& height = heights[static_cast<std::size_t>(c)];
            // With a starting point of 985, a left corner of -985 gives x = 0 and one of -473
            // gives x = 512.
            const engine::Rect region{element->leftCornerPosX() + xStartingPoint, height,
                                      element->imageWidth(), element->imageHeight()};
            // The element gets its number even when Cut returns null. In a 2 x 2 layout, r = 1 and
            // c = 0 give k = 2 and number 3.
            give(*element, static_cast<int>(k) + 1,
                 PuzzlePiecesSlicer::Cut(texture, region, element->GetGameObject().Name()));
            // Added after a refused cut as well, so the elements above keep their place. The
            // unrounded height is summed, which keeps rounding errors from piling up.
            height += element->imageHeight();
        }
    }
}

} // namespace

std::shared_ptr<engine::Sprite>
PuzzlePiecesSlicer::Cut(const std::shared_ptr<engine::Texture>& texture, const engine::Rect& region,
                        const std::string& what) {
    // The texture must not be null here; Slice returns early when there is none.
    const float width = static_cast<float>(texture->Width());
    const float height = static_cast<float>(texture->Height());
    constexpr float kSlack = 0.01f; // layouts authored in whole pixels may carry float noise
    // Written as a negated list of demands so that a NaN in the region fails a comparison and is
    // refused too.
    if (!(region.width > 0.0f && region.height > 0.0f && region.x >= -kSlack &&
          region.y >= -kSlack && region.x + region.width <= width + kSlack &&
          region.y + region.height <= height + kSlack)) {
        engine::Log::ErrorF(
            "PuzzlePiecesSlicer: the region of '{}' ({}, {}, {} x {}) is not inside the {} x {} "
            "picture; fix the layout's rectangles or its xStartingPoint",
            what, region.x, region.y, region.width, region.height, width, height);
        return nullptr;
    }
    // Removes the noise the slack let through: an x of -0.004 becomes 0 and a width of 511.996
    // becomes 512.
    const engine::Rect clamped{std::round(region.x), std::round(region.y), std::round(region.width),
                               std::round(region.height)};
    return engine::Sprite::Create(texture, clamped, {0.5f, 0.5f});
}

void PuzzlePiecesSlicer::GeneratePuzzlePieces(engine::Image& puzzleImage,
                                              const std::vector<PuzzlePieceScript*>& pieces,
                                              float xStartingPoint, int horizontalCount,
                                              int verticalCount) {
    Slice(puzzleImage, pieces, xStartingPoint, horizontalCount, verticalCount,
          [](PuzzlePieceScript& piece, int number, std::shared_ptr<engine::Sprite> sprite) {
              piece.Init(number, std::move(sprite));
          });
}

void PuzzlePiecesSlicer::GeneratePuzzleSlots(engine::Image& puzzleImage,
                                             const std::vector<PuzzleSlotScript*>& slots,
                                             float xStartingPoint, int horizontalCount,
                                             int verticalCount) {
    Slice(puzzleImage, slots, xStartingPoint, horizontalCount, verticalCount,
          [](PuzzleSlotScript& slot, int number, std::shared_ptr<engine::Sprite> sprite) {
              // The number is set before the image is looked up, so a slot without an image can
              // still be matched.
              slot.slotIndex = number;
              if (engine::Image* image = slot.image()) {
                  image->SetSprite(std::move(sprite));
              }
          });
}

} // namespace Pemlo::PuzzleGame
