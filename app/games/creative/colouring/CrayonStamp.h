#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <functional>
#include <span>

namespace Pemlo::ColoringGame {

// The crayon's stamp over RGBA bytes (bottom row first): crayon row 0 on picture row y0 from
// column x0, each later row k on row y0 + k - 1 from column x0 + 1, with x0 and y0 clamped so the
// stamp stays inside (y0 never below 1). Columns past the right edge are cut, never carried
// into the next row. Grain pixels (non-zero alpha) for which `paints` answers true take the
// colour. Answers the changed rows and columns through the out parameters.
struct CrayonStamp {
    std::span<const std::uint8_t> grain;
    int grainWidth = 0;
    int grainHeight = 0;
    int half = 0;

    void Stamp(std::span<std::uint8_t> picture, int width, int height, int xPos, int yPos,
               engine::Color32 colour, const std::function<bool()>& paints, int& x0, int& y0) const;
};

} // namespace Pemlo::ColoringGame
