#pragma once

#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {

struct GradientKey {
    ENGINE_RECORD(GradientKey, "engine::GradientKey")
    float time = 0.0f;
    Color color = Color::White();
    ENGINE_FIELDS(time, color)
};

// Colours over a time of 0..1, blended linearly between keys (alpha too) and held beyond the
// ends. Without keys it is white. In documents: { "keys": [ { "time": 0, "color": [1,1,1,1] } ] }.
struct ColorGradient {
    ENGINE_RECORD(ColorGradient, "engine::ColorGradient")
    std::vector<GradientKey> keys;
    ENGINE_FIELDS(keys)

    Color Evaluate(float time) const;
    static ColorGradient Between(Color start, Color end);
};

} // namespace engine
