/*
 * Converts colours between red, green, blue and hue, saturation, brightness, and blends two of the
 * latter. Hue is stored as a fraction of a turn, but the methods compute in degrees, where each 60
 * degree sector has one channel at its maximum, one at its minimum and one moving between them.
 * Opacity passes through both conversions unchanged.
 */
#include "framework/utils/HSBColor.h"

#include "engine/math/Mathf.h"

#include <algorithm>

namespace Kavri {

HSBColor::HSBColor(const engine::Color& color) : HSBColor(FromColor(color)) {}

HSBColor HSBColor::FromColor(const engine::Color& color) {
    HSBColor result(0.0f, 0.0f, 0.0f, color.a);
    const float r = color.r;
    const float g = color.g;
    const float b = color.b;
    const float max = std::max({r, g, b});
    // Black has no hue or saturation, and leaving here avoids dividing by a zero maximum below.
    if (max <= 0.0f) {
        return result;
    }
    const float min = std::min({r, g, b});
    const float dif = max - min;
    float degrees = 0.0f;
    if (max > min) {
        if (g == max) {
            degrees = (b - r) / dif * 60.0f + 120.0f;
        } else if (b == max) {
            degrees = (r - g) / dif * 60.0f + 240.0f;
        } else {
            // For (1, 0.5, 0) this gives 30 degrees. With more blue than green it is negative, so
            // (1, 0, 0.5) goes from -30 to 330.
            degrees = (g - b) / dif * 60.0f;
            if (g < b) {
                degrees += 360.0f;
            }
        }
        if (degrees < 0.0f) {
            degrees += 360.0f;
        }
    }
    result.h = degrees / 360.0f;
    result.s = dif / max;
    result.b = max;
    return result;
}

engine::Color HSBColor::ToColor(const HSBColor& color) {
    float r = color.b;
    float g = color.b;
    float b = color.b;
    if (color.s != 0.0f) {
        const float max = color.b;
        const float dif = color.b * color.s;
        const float min = color.b - dif;
        const float degrees = color.h * 360.0f;
        // At 30 degrees with full saturation and brightness, red is 1, green is 30 * 1 / 60 = 0.5
        // and blue is 0.
        if (degrees < 60.0f) {
            r = max;
            g = degrees * dif / 60.0f + min;
            b = min;
        } else if (degrees < 120.0f) {
            r = -(degrees - 120.0f) * dif / 60.0f + min;
            g = max;
            b = min;
        } else if (degrees < 180.0f) {
            r = min;
            g = max;
            b = (degrees - 120.0f) * dif / 60.0f + min;
        } else if (degrees < 240.0f) {
            r = min;
            g = -(degrees - 240.0f) * dif / 60.0f + min;
            b = max;
        } else if (degrees < 300.0f) {
            r = (degrees - 240.0f) * dif / 60.0f + min;
            g = min;
            b = max;
        } else if (degrees <= 360.0f) {
            r = max;
            g = min;
            b = -(degrees - 360.0f) * dif / 60.0f + min;
        } else {
            // A hue above 1 is not wrapped round; it ends here as black.
            r = 0.0f;
            g = 0.0f;
            b = 0.0f;
        }
    }
    return {engine::Mathf::Clamp01(r), engine::Mathf::Clamp01(g), engine::Mathf::Clamp01(b),
            color.a};
}

HSBColor HSBColor::Lerp(const HSBColor& a, const HSBColor& b, float t) {
    t = engine::Mathf::Clamp01(t);
    const float from = a.h * 360.0f;
    // From 350 to 10 degrees the difference of -340 repeats to 20, so the blend passes through 0.
    // From 10 to 350 it is 340, which becomes -20 below.
    float step = engine::Mathf::Repeat(b.h * 360.0f - from, 360.0f);
    if (step > 180.0f) {
        step -= 360.0f;
    }
    float degrees = from + step * t;
    if (degrees < 0.0f) {
        degrees += 360.0f;
    } else if (degrees > 360.0f) {
        degrees -= 360.0f;
    }
    return {degrees / 360.0f, a.s + (b.s - a.s) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace Kavri
