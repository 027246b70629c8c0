#pragma once

#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

namespace engine {

// The colours of a selectable's colour-tint transition per state.
struct ColorBlock {
    ENGINE_RECORD(ColorBlock, "engine::ColorBlock")
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    // Seconds a change of state takes (unscaled time); 0 changes at once.
    float fadeDuration = 0.1f;
    ENGINE_FIELDS(normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier,
                  fadeDuration)
};

} // namespace engine
