/*
 * Converts float colours to 8-bit channels, and blends by going through float and back.
 */
#include "engine/math/Color32.h"

#include <cmath>

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
    // Tested first, since NaN has no meaningful integer to round to.
    if (std::isnan(channel)) {
        return 0;
    }
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

} // namespace

Color32 Color32::FromColor(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color32 Color32::Lerp(Color32 a, Color32 b, float t) {
    return FromColor(Color::Lerp(a.ToColor(), b.ToColor(), t));
}

} // namespace engine
