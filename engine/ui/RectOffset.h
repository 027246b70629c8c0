#pragma once

#include "engine/core/Reflection.h"

namespace engine {

// Padding inside a rectangle, in canvas units.
struct RectOffset {
    ENGINE_RECORD(RectOffset, "engine::RectOffset")
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
    ENGINE_FIELDS(left, right, top, bottom)
};

} // namespace engine
