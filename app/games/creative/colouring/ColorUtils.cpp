#include "app/games/creative/colouring/ColorUtils.h"

#include "framework/utils/HSBColor.h"

#include <algorithm>
#include <cmath>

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
std::uint8_t ToByte(float value) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
} // namespace

engine::Color32 ColorUtils::ToBytes(const engine::Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

engine::Color ColorUtils::FromBytes(const engine::Color32& color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

} // namespace Pemlo::ColoringGame
