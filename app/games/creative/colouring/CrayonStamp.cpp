/*
 * Stamps a crayon's grain in one flat colour into an RGBA byte picture, shifting the stamp back
 * inside when it would cross an edge.
 */
#include "app/games/creative/colouring/CrayonStamp.h"

#include <algorithm>
#include <cstring>

namespace Pemlo::ColoringGame {

void CrayonStamp::Stamp(std::span<std::uint8_t> picture, int width, int height, int xPos, int yPos,
                        engine::Color32 colour, const std::function<bool()>& paints, int& x0,
                        int& y0) const {
    const int cw = grainWidth;
    const int ch = grainHeight;
    // With width 100, a crayon 24 wide, half 12 and xPos 95, x0 is first 83, then 76 because 83 +
    // 24 passes the edge.
    x0 = xPos - half;
    if (x0 < 0) {
        x0 = 0;
    } else if (x0 + cw >= width) {
        x0 = width - cw;
    }
    x0 = std::max(x0, 0); // a crayon wider than the sheet
    y0 = yPos - half;
    if (y0 < 1) {
        y0 = 1;
    } else if (y0 + ch >= height) {
        y0 = height - ch;
    }
    y0 = std::max(y0, 1);
    // Checked after x0 and y0 are set, so the caller gets a corner even when nothing is painted.
    if (cw <= 0 || ch <= 0 || grain.size() < static_cast<std::size_t>(cw) * ch * 4 ||
        picture.size() < static_cast<std::size_t>(width) * height * 4) {
        return;
    }
    const std::uint8_t bytes[4] = {colour.r, colour.g, colour.b, colour.a};
    for (int k = 0; k < ch; ++k) {
        // Crayon rows 0 and 1 both land on y0, the second one column further right.
        const int row = k == 0 ? y0 : y0 + k - 1;
        const int start = k == 0 ? x0 : x0 + 1;
        if (row < 0 || row >= height) {
            continue;
        }
        for (int i = 0; i < cw && start + i < width; ++i) {
            if (grain[(static_cast<std::size_t>(k) * cw + i) * 4 + 3] == 0 || !paints()) {
                continue;
            }
            std::memcpy(&picture[(static_cast<std::size_t>(row) * width + start + i) * 4], bytes,
                        4);
        }
    }
}

} // namespace Pemlo::ColoringGame
