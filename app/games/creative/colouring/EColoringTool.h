#pragma once

#include "engine/core/Reflection.h"

namespace Pemlo::ColoringGame {

// The game's tools; STICKERS is the sticker mode, in which the sheet paints nothing.
enum class EColoringTool {
    NONE = 0,
    BRUSH = 1,
    CRAYON = 2,
    HIGHLIGHTER = 3,
    ERASER = 4,
    FLOODFILL = 5,
    STICKERS = 6,
    PATTERN = 7,
};
ENGINE_ENUM(EColoringTool, NONE, BRUSH, CRAYON, HIGHLIGHTER, ERASER, FLOODFILL, STICKERS, PATTERN)

} // namespace Pemlo::ColoringGame
