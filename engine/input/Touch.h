#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are pixels with the bottom-left origin, as
// screen points everywhere. A touch is listed from the frame it began through the frame it
// ended or was cancelled.
struct Touch {
    // The lowest number not used by another listed touch, kept until the finger lifts.
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame (zero in the frame it began).
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
