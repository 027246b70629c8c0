/*
 * Converts colours between floats and bytes, blends and compares them, and lays line art over a
 * painting, with each function working on its arguments alone.
 */
#include "app/games/creative/colouring/ColorUtils.h"

#include "framework/utils/HSBColor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Pemlo::ColoringGame {

engine::Color ColorUtils::SlerpColor(const engine::Color& pixelColor,
                                     const engine::Color& brushColor, float t) {
    return Kavri::HSBColor::ToColor(Kavri::HSBColor::Lerp(
        Kavri::HSBColor::FromColor(pixelColor), Kavri::HSBColor::FromColor(brushColor), t));
}

float ColorUtils::CheckColorsDistance(const engine::Color& pixelColor,
                                      const engine::Color& referenceColor) {
    const float dr = pixelColor.r - referenceColor.r;
    const float dg = pixelColor.g - referenceColor.g;
    const float db = pixelColor.b - referenceColor.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

bool ColorUtils::FastApproximateColor(float a, float b, float threshold) {
    return std::fabs(a - b) <= threshold;
}

namespace {
// The clamp has to come before the cast, since a float outside the byte range has no defined
// conversion. 0.5 gives 127.5 and becomes 128.
std::uint8_t ToByte(float value) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
} // namespace

engine::Color32 ColorUtils::ToBytes(const engine::Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

void ColorUtils::BurnMask(std::span<std::uint8_t> picture, std::span<const std::uint8_t> mask,
                          int width, const engine::PixelRect& area, float alphaThreshold) {
    // The floor plus one keeps a byte exactly on the threshold out. A threshold of 1.0 gives 256,
    // which no byte reaches, so nothing is copied.
    const int threshold = static_cast<int>(std::floor(alphaThreshold * 255.0f)) + 1;
    for (int py = area.y; py < area.YMax(); ++py) {
        const std::size_t rowStart = static_cast<std::size_t>(py) * width;
        for (int px = area.x; px < area.XMax(); ++px) {
            const std::size_t i = (rowStart + px) * 4;
            // The size tests guard the ends of both buffers, not the row edges: an x of `width`
            // addresses the next row, so the area has to stay within the row.
            if (i + 3 < mask.size() && i + 3 < picture.size() && mask[i + 3] >= threshold) {
                std::memcpy(&picture[i], &mask[i], 4);
            }
        }
    }
}

// Bytes survive the round trip: 255 gives 1.0, which ToBytes turns back into 255.
engine::Color ColorUtils::FromBytes(const engine::Color32& color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

} // namespace Pemlo::ColoringGame
