/*
 * Checks the conversion between RGB and hue, saturation and brightness, and the blending of two
 * such colours. One table of matching pairs is run in both directions, through the static
 * functions as well as the constructor and the member. Separate tests cover values out of range
 * and the way Lerp treats hue, which is a fraction of a full turn.
 */
#include "framework/utils/HSBColor.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using Kavri::HSBColor;

constexpr float kTolerance = 1e-5f;

void ExpectHsb(const HSBColor& actual, const HSBColor& expected) {
    EXPECT_NEAR(actual.h, expected.h, kTolerance);
    EXPECT_NEAR(actual.s, expected.s, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
    EXPECT_NEAR(actual.a, expected.a, kTolerance);
}

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance);
    EXPECT_NEAR(actual.g, expected.g, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
    EXPECT_NEAR(actual.a, expected.a, kTolerance);
}

struct ColorCase {
    const char* name;
    Color rgb;
    HSBColor hsb;
};

// Rows must hold in both directions, so colours without a hue, grey and black, use 0 for it.
// DarkOrange shows the sum: the largest channel 0.5 is the brightness, and 60 * 0.25 / 0.5 gives
// 30 degrees.
const ColorCase kColorCases[] = {
    {"Red", {1, 0, 0, 1}, {0, 1, 1, 1}},
    {"Green", {0, 1, 0, 1}, {1.0f / 3.0f, 1, 1, 1}},
    {"Blue", {0, 0, 1, 0.5f}, {2.0f / 3.0f, 1, 1, 0.5f}},
    {"Magenta", {1, 0, 1, 1}, {300.0f / 360.0f, 1, 1, 1}},
    {"RoseBelowRed", {1, 0, 0.5f, 1}, {330.0f / 360.0f, 1, 1, 1}},
    {"DarkOrange", {0.5f, 0.25f, 0, 1}, {30.0f / 360.0f, 1, 0.5f, 1}},
    {"Grey", {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}},
    {"BlackKeepsAlpha", {0, 0, 0, 0.25f}, {0, 0, 0, 0.25f}},
};

class HSBColorConversion : public ::testing::TestWithParam<ColorCase> {};

TEST_P(HSBColorConversion, FromColorGivesHueSaturationBrightness) {
    ExpectHsb(HSBColor::FromColor(GetParam().rgb), GetParam().hsb);
    ExpectHsb(HSBColor(GetParam().rgb), GetParam().hsb);
}

TEST_P(HSBColorConversion, ToColorGivesTheColourBack) {
    ExpectColor(HSBColor::ToColor(GetParam().hsb), GetParam().rgb);
    ExpectColor(GetParam().hsb.ToColor(), GetParam().rgb);
}

// The row's name becomes part of the test name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Colours, HSBColorConversion, ::testing::ValuesIn(kColorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HSBColor, ThreeValueConstructorIsOpaque) {
    EXPECT_EQ(HSBColor(0.1f, 0.2f, 0.3f).a, 1.0f);
}

TEST(HSBColor, HueBeyondAFullTurnIsBlackAndChannelsAreClamped) {
    // A hue above 1 gives black but keeps the alpha; too much brightness or saturation is cut to
    // the range 0 to 1 instead.
    ExpectColor(HSBColor(1.5f, 1, 1, 0.5f).ToColor(), {0, 0, 0, 0.5f});
    ExpectColor(HSBColor(0, 0, 2, 1).ToColor(), {1, 1, 1, 1});
    ExpectColor(HSBColor(0, 2, 1, 1).ToColor(), {1, 0, 0, 1});
}

TEST(HSBColor, LerpTakesTheShortWayThroughRed) {
    // From 0.9 to 0.1 the short way is 0.2 across the wrap, so halfway is 1.0, which is not folded
    // back to 0 yet still converts to red. The opposite direction ends at 0.0.
    const HSBColor middle = HSBColor::Lerp({0.9f, 1, 1}, {0.1f, 1, 1}, 0.5f);
    EXPECT_NEAR(middle.h, 1.0f, kTolerance);
    ExpectColor(middle.ToColor(), {1, 0, 0, 1});
    EXPECT_NEAR(HSBColor::Lerp({0.1f, 1, 1}, {0.9f, 1, 1}, 0.5f).h, 0.0f, kTolerance);
    EXPECT_NEAR(HSBColor::Lerp({0.2f, 1, 1}, {0.4f, 1, 1}, 0.25f).h, 0.25f, kTolerance);
}

TEST(HSBColor, LerpClampsTAndBlendsTheOtherChannelsLinearly) {
    const HSBColor from(0.2f, 0.0f, 1.0f, 0.0f);
    const HSBColor to(0.4f, 1.0f, 0.0f, 1.0f);
    ExpectHsb(HSBColor::Lerp(from, to, 0.25f), {0.25f, 0.25f, 0.75f, 0.25f});
    ExpectHsb(HSBColor::Lerp(from, to, 2.0f), to);
    ExpectHsb(HSBColor::Lerp(from, to, -1.0f), from);
}

} // namespace
