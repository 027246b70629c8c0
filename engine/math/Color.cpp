/*
 * Converts colours between RGB, HSV and hex text. The HSV pair splits the hue circle into six
 * sectors, and both directions must number them alike. Hex text goes through Color32, so channels
 * are limited to 0..1 and rounded to 8 bits on the way out.
 */
#include "engine/math/Color.h"

#include "engine/math/Color32.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Two hex digits at text[at]; -1 if either is not a hex digit.
int HexByte(std::string_view text, std::size_t at) {
    // Reads two characters unchecked; FromHex's length test guarantees that both exist.
    const int high = HexDigitValue(text[at]);
    const int low = HexDigitValue(text[at + 1]);
    return (high < 0 || low < 0) ? -1 : high * 16 + low;
}

void AppendHexByte(std::string& out, std::uint8_t value) {
    constexpr const char* kDigits = "0123456789ABCDEF";
    out.push_back(kDigits[value >> 4]);
    out.push_back(kDigits[value & 0x0F]);
}

} // namespace

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float r = Mathf::Clamp01(rgb.r);
    const float g = Mathf::Clamp01(rgb.g);
    const float b = Mathf::Clamp01(rgb.b);
    const float max = Mathf::Max(r, Mathf::Max(g, b));
    const float min = Mathf::Min(r, Mathf::Min(g, b));
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue, and the divisions by delta below would be by zero.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector = 0.0f;
    if (max == r) {
        sector = (g - b) / delta;
    } else if (max == g) {
        sector = (b - r) / delta + 2.0f;
    } else {
        sector = (r - g) / delta + 4.0f;
    }
    // Sectors between magenta and red come out negative and are wrapped: (1, 0, 0.5) gives sector
    // -0.5 and a hue of about 0.917.
    h = Mathf::Repeat(sector / 6.0f, 1.0f);
}

Color Color::HSVToRGB(float h, float s, float v) {
    h = Mathf::Repeat(h, 1.0f);
    s = Mathf::Clamp01(s);
    v = Mathf::Clamp01(v);
    const float scaled = h * 6.0f;
    // The clamp keeps a scaled value of 6 in the last sector, where f = 1 makes q equal p and
    // gives red again.
    const int sector = Mathf::Clamp(Mathf::FloorToInt(scaled), 0, 5);
    const float f = scaled - static_cast<float>(sector);
    // p is the lowest channel, q falls across the sector and t rises. Hue 0.25 at full s and v
    // gives sector 1, f = 0.5 and the colour (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return {v, t, p, 1.0f};
    case 1:
        return {q, v, p, 1.0f};
    case 2:
        return {p, v, t, 1.0f};
    case 3:
        return {p, q, v, 1.0f};
    case 4:
        return {t, p, v, 1.0f};
    default:
        return {v, p, q, 1.0f};
    }
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255 and stays so for the six-digit form, whose loop fills only three
    // channels.
    int channels[4] = {0, 0, 0, 255};
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        channels[i] = HexByte(text, 1 + i * 2);
        if (channels[i] < 0) {
            return std::nullopt;
        }
    }
    return Color32(static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                   static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3]))
        .ToColor();
}

// Rounding makes this lossy: 0.5 becomes 80, which FromHex reads as 128/255.
std::string Color::ToHex() const {
    const Color32 c = Color32::FromColor(*this);
    std::string out = "#";
    out.reserve(9);
    AppendHexByte(out, c.r);
    AppendHexByte(out, c.g);
    AppendHexByte(out, c.b);
    AppendHexByte(out, c.a);
    return out;
}

} // namespace engine
