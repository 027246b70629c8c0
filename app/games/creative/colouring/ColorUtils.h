#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/PixelRect.h"

#include <cstdint>
#include <span>

namespace Pemlo::ColoringGame {

// Colour helpers of the painting tools and the bucket fill.
class ColorUtils {
public:
    // Hue, saturation and brightness interpolated (hue the shorter way round the circle).
    static engine::Color SlerpColor(const engine::Color& pixelColor,
                                    const engine::Color& brushColor, float t);
    // Euclidean distance of red, green and blue (alpha ignored): 0 .. sqrt(3).
    static float CheckColorsDistance(const engine::Color& pixelColor,
                                     const engine::Color& referenceColor);
    static bool FastApproximateColor(float a, float b, float threshold);

    // Each component clamped to 0..1, times 255, rounded half to even.
    static engine::Color32 ToBytes(const engine::Color& color);
    static engine::Color FromBytes(const engine::Color32& color);
    // Lays the mask's pixels whose alpha exceeds the threshold (0.4: bytes from 103) over the
    // picture inside `area`; both are RGBA bytes of `width` pixels a row.
    static void BurnMask(std::span<std::uint8_t> picture, std::span<const std::uint8_t> mask,
                         int width, const engine::PixelRect& area, float alphaThreshold);
    static bool SameBytes(const engine::Color32& a, const engine::Color32& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
};

} // namespace Pemlo::ColoringGame
