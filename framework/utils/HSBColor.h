#pragma once

#include "engine/math/Color.h"

namespace Kavri {

// A colour as hue (a fraction of a full turn), saturation, brightness and opacity, all 0..1.
struct HSBColor {
    float h = 0.0f;
    float s = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    HSBColor() = default;
    HSBColor(float hue, float saturation, float brightness, float alpha)
        : h(hue), s(saturation), b(brightness), a(alpha) {}
    HSBColor(float hue, float saturation, float brightness)
        : HSBColor(hue, saturation, brightness, 1.0f) {}
    explicit HSBColor(const engine::Color& color);

    static HSBColor FromColor(const engine::Color& color);
    static engine::Color ToColor(const HSBColor& color);
    engine::Color ToColor() const { return ToColor(*this); }
    // Hue takes the short way round the circle; t is clamped to 0..1.
    static HSBColor Lerp(const HSBColor& a, const HSBColor& b, float t);
};

} // namespace Kavri
