#pragma once

#include "engine/math/Rect.h"

#include <optional>
#include <string_view>

namespace engine {

// The screen in pixels and the part of it free of notches and rounded corners. A desktop has
// none, so the safe area is the whole screen less the insets of the setting ui.safeAreaInsets
// ("left,bottom,right,top" in pixels; env PEMLO_UI_SAFEAREAINSETS), which lets tests and
// desktop runs try phone shapes.
class DeviceScreen {
public:
    static constexpr const char* kInsetsSetting = "ui.safeAreaInsets";

    static int Width();
    static int Height();
    // Bottom-left origin; never larger than the screen, never negative in size.
    static Rect SafeArea();
    static void SetSafeAreaInsets(int left, int bottom, int right, int top);
    static void ClearSafeAreaInsets();

    struct Insets {
        int left = 0;
        int bottom = 0;
        int right = 0;
        int top = 0;
    };
    // nullopt for anything but four whole numbers 0..100000 separated by commas.
    static std::optional<Insets> ParseInsets(std::string_view text);
};

} // namespace engine
