#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/PixelRect.h"

#include <cstdint>
#include <span>

namespace engine {
class Texture2D;
}

namespace Pemlo {

// The bucket tool: fills the 4-connected area of pixels whose colour is within a distance of
// the start pixel's colour (red, green and blue; every pixel is compared with the start pixel,
// never with its neighbour, so a soft gradient stops the fill). Works on the raw bytes.
class TextureFloodFill {
public:
    // A pixel position; pictures of the fill are at most 32767 pixels a side.
    struct Point {
        std::int16_t x = 0;
        std::int16_t y = 0;
        Point() = default;
        Point(int px, int py)
            : x(static_cast<std::int16_t>(px)), y(static_cast<std::int16_t>(py)) {}
        Point(std::int16_t px, std::int16_t py) : x(px), y(py) {}
    };

    // Fills in place and uploads the picture. A start outside the picture fills nothing.
    static void FloodFillArea(engine::Texture2D& texture, int xPos, int yPos, float colorThreshold,
                              const engine::Color& fillColor);

    // The same over RGBA bytes (bottom row first); answers the rectangle that changed (empty
    // when nothing did).
    static engine::PixelRect FloodFillBytes(std::span<std::uint8_t> rgba, int width, int height,
                                            int xPos, int yPos, float colorThreshold,
                                            engine::Color32 fillColor);

    // The distance threshold (0..sqrt(3) over colours 0..1) as a bound on the sum of squared
    // byte differences: 0.25 gives 4064. Negative thresholds match nothing (-1).
    static std::int64_t SquaredByteLimit(float colorThreshold);
};

} // namespace Pemlo
