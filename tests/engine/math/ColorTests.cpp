/*
 * Exercises float colours, their HSV and hex forms, and the conversion to four bytes. Results that
 * pass through rounding arithmetic go to NearColor, while values a float holds exactly, and byte
 * colours, are compared with EXPECT_EQ. Most conversions run as tables in a loop, and each row
 * streams its input so that a failure names the case. No state passes between the tests, so they
 * can run in any order.
 */
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace engine {

// Must stay in engine itself: gtest finds it through argument-dependent lookup, which would not
// look into the unnamed namespace below, and failures would then print raw bytes.
inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace {

::testing::AssertionResult NearColor(Color actual, Color expected, float tolerance = 1e-5f) {
    // The tolerance is absolute and applies to each channel separately, alpha included. A NaN
    // channel makes its comparison false, so it ends as a failure.
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance &&
        std::abs(actual.a - expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

TEST(Color, DefaultsFactoriesAndOperators) {
    EXPECT_EQ(Color(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Color::Clear(), Color());
    // Three arguments leave alpha at 1, unlike the default constructor, which gives 0.
    EXPECT_EQ(Color(1.0f, 0.0f, 0.0f), Color::Red());
    EXPECT_EQ(Color::Gray(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Yellow(), Color(1.0f, 1.0f, 0.0f, 1.0f));
    const Color a{0.2f, 0.4f, 0.6f, 0.8f};
    // Arithmetic does not clamp: 0.6 + 0.6 stays 1.2 and alpha reaches 1.6.
    EXPECT_TRUE(NearColor(a + a, Color(0.4f, 0.8f, 1.2f, 1.6f)));
    EXPECT_TRUE(NearColor(a - a, Color()));
    // Colours multiply channel by channel, so 0.2 * 0.5 gives 0.1 and alpha 0.8 * 2 gives 1.6.
    EXPECT_TRUE(NearColor(a * Color(0.5f, 0.0f, 1.0f, 2.0f), Color(0.1f, 0.0f, 0.6f, 1.6f)));
    EXPECT_TRUE(NearColor(a * 0.5f, Color(0.1f, 0.2f, 0.3f, 0.4f)));
    EXPECT_TRUE(NearColor(2.0f * a, a + a));
    EXPECT_TRUE(NearColor(a / 2.0f, Color(0.1f, 0.2f, 0.3f, 0.4f)));
    Color b = a;
    b *= Color::White();
    b += Color::Clear();
    // Multiplying by 1 and adding 0 change no bits, so an exact comparison holds.
    EXPECT_EQ(b, a);
    EXPECT_EQ(a.WithAlpha(1.0f), Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST(Color, LerpAndGrayscale) {
    EXPECT_TRUE(NearColor(Color::Lerp(Color::Black(), Color::White(), 0.25f),
                          Color(0.25f, 0.25f, 0.25f, 1.0f)));
    // Lerp limits t to 1, so 3 gives the end colour and not an extrapolated one.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
    // Grey channels go from 0 towards 0.5, and t = 2 carries them to 1. Alpha is 1 at both ends
    // and stays there.
    EXPECT_TRUE(NearColor(Color::LerpUnclamped(Color::Black(), Color::Gray(), 2.0f),
                          Color(1.0f, 1.0f, 1.0f, 1.0f)));
    // Alpha is blended like the other channels, from 0 to 1 here, hence 0.5.
    EXPECT_TRUE(
        NearColor(Color::Lerp(Color::Clear(), Color::Red(), 0.5f), Color(0.5f, 0.0f, 0.0f, 0.5f)));
    EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1.0f);
    // The weights are 0.299 for red and 0.587 for green. White must come to 1, which leaves 0.114
    // for blue.
    EXPECT_FLOAT_EQ(Color::Red().Grayscale(), 0.299f);
    EXPECT_FLOAT_EQ(Color::Green().Grayscale(), 0.587f);
}

TEST(ColorHsv, KnownColoursAndRoundTrip) {
    // Hue is a fraction of a full turn, not degrees. For (0.2, 0.4, 0.8) the largest channel is
    // 0.8 and the spread 0.6, so s = 0.6 / 0.8 = 0.75 and h = (4 + (0.2 - 0.4) / 0.6) / 6 =
    // 0.6111. Greys have no hue, and the expected value for them is 0.
    const struct {
        Color rgb;
        float h, s, v;
    } cases[] = {
        {Color::Red(), 0.0f, 1.0f, 1.0f},
        {Color::Green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::Blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {Color::Yellow(), 1.0f / 6.0f, 1.0f, 1.0f},
        {Color::Magenta(), 5.0f / 6.0f, 1.0f, 1.0f},
        {Color::Gray(), 0.0f, 0.0f, 0.5f},
        {Color::Black(), 0.0f, 0.0f, 0.0f},
        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
        {Color(0.2f, 0.4f, 0.8f), 0.6111111f, 0.75f, 0.8f},
    };
    for (const auto& c : cases) {
        // No row expects -1, so an output that RGBToHSV leaves unwritten fails the check.
        float h = -1.0f, s = -1.0f, v = -1.0f;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb;
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb;
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb;
        // HSV carries no alpha, so the way back has to produce an opaque colour.
        EXPECT_TRUE(NearColor(Color::HSVToRGB(c.h, c.s, c.v), c.rgb.WithAlpha(1.0f)));
    }
    // Hue wraps: 1 and 0 are both red, and -1/3 is blue.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::Red()));
    EXPECT_TRUE(NearColor(Color::HSVToRGB(-1.0f / 3.0f, 1.0f, 1.0f), Color::Blue()));
    // Saturation and value are limited to 1 rather than wrapped like hue.
    EXPECT_TRUE(NearColor(Color::HSVToRGB(0.0f, 2.0f, 5.0f), Color::Red()));
}

TEST(ColorHex, ParsesStrictForms) {
    // Six digits imply alpha 255 and eight set it, so the trailing 80 gives 128. Digits may be in
    // either case.
    const struct {
        const char* text;
        Color32 expected;
    } cases[] = {
        {"#FF0000", {255, 0, 0, 255}},        {"#00ff0080", {0, 255, 0, 128}},
        {"#AbCdEf", {171, 205, 239, 255}},    {"#00000000", {0, 0, 0, 0}},
        {"#123456", {0x12, 0x34, 0x56, 255}}, {"#FFFFFFFF", {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        const std::optional<Color> color = Color::FromHex(c.text);
        // ASSERT leaves the test here, because the next line dereferences the optional.
        ASSERT_TRUE(color.has_value()) << c.text;
        // Compared as bytes, since a value such as 171 / 255 has no exact float.
        EXPECT_EQ(Color32::FromColor(*color), c.expected) << c.text;
    }
    EXPECT_EQ(Color::FromHex("#FF0000"), Color::Red());
}

TEST(ColorHex, RejectsEverythingElse) {
    // Only six or eight digits after one # pass. Signs, spaces and 0x get their own rows because
    // library parsers such as strtol accept them.
    const char* cases[] = {"",         "#",        "FF0000",   "#FF000",  "#FF00000", "#GG0000",
                           " #FF0000", "#FF0000 ", "#FF00 00", "#+F0000", "##FF0000", "#FF0000FFF",
                           "0xFF0000", "#-1-1-1",  "#ff00zz",  "#FFF",    "#FF0000F"};
    for (const char* text : cases) {
        EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
    }
    // A std::string keeps its length of seven with the NUL inside, so the parser meets it as a bad
    // digit. As a C string the text would end after "#FF".
    std::string embeddedNul = "#FF0000";
    embeddedNul[3] = '\0';
    EXPECT_FALSE(Color::FromHex(embeddedNul).has_value());
}

TEST(ColorHex, WritesUpperCaseWithAlphaAndRoundTrips) {
    EXPECT_EQ(Color::Red().ToHex(), "#FF0000FF");
    EXPECT_EQ(Color().ToHex(), "#00000000");
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex.
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1.0f).ToHex(), "#808080FF");
    EXPECT_EQ(Color(2.0f, -1.0f, 0.0f, 1.0f).ToHex(), "#FF0000FF");
    EXPECT_EQ(Color::FromHex("#a1b2c3d4")->ToHex(), "#A1B2C3D4");
}

TEST(Color32, FromColorClampsAndRoundsToNearest) {
    // The rows sit on both sides of a rounding step: 0.0019 * 255 = 0.48 gives 0 and 0.0021 * 255
    // = 0.54 gives 1, where truncation would give 0 for both. Range and NaN have to be handled
    // before the cast, because converting a float that does not fit the byte is undefined.
    const struct {
        float channel;
        std::uint8_t expected;
    } cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f, 128},
        {0.498f, 127},
        {0.502f, 128},
        {-0.5f, 0},
        {2.0f, 255},
        {0.0019f, 0},
        {0.0021f, 1},
        {254.6f / 255.0f, 255},
        {254.4f / 255.0f, 254},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Color32::FromColor(Color(c.channel, 0.0f, 0.0f, 0.0f)).r, c.expected)
            << c.channel;
    }
}

TEST(Color32, EveryByteSurvivesARoundTrip) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const Color32 c{byte, byte, byte, byte};
        EXPECT_EQ(Color32::FromColor(c.ToColor()), c) << value;
    }
    // 51 / 255 is 0.2.
    EXPECT_FLOAT_EQ(Color32(51, 0, 0, 255).ToColor().r, 0.2f);
    EXPECT_EQ(Color32::FromRGBA(0x11223344).ToRGBA(), 0x11223344u);
    // Red sits in the highest byte and alpha in the lowest. The round trip above would also pass
    // if both directions used the same wrong order.
    EXPECT_EQ(Color32::FromRGBA(0x11223344), Color32(0x11, 0x22, 0x33, 0x44));
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f),
              Color32(128, 128, 128, 128));
    EXPECT_EQ(Color32(), Color32(0, 0, 0, 0));
}

} // namespace
} // namespace engine
