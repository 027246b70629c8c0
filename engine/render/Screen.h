#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The screen of the running app, in pixels (bottom-left origin).
class Screen {
public:
    static int Width();
    static int Height();
    // The part free of notches and rounded corners: the whole screen on a desktop.
    static Rect SafeArea();
    // Dots per inch of the display (96 when unknown or headless).
    static float Dpi();
    // Resizes the window, or the headless surface (tests switch aspect ratios this way).
    static bool SetResolution(int width, int height);
};

} // namespace engine
