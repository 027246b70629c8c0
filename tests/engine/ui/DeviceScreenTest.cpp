/*
 * Checks how safe-area insets are parsed from text and how they shrink the screen rectangle. The
 * insets can come from a direct call or from a setting, and text that does not parse leaves the
 * full screen and a warning in the log.
 */
#include "engine/ui/DeviceScreen.h"

#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Insets are listed as left, bottom, right, top. Rows that must be refused leave them empty, since
// they are not compared.
struct InsetsCase {
    const char* text;
    bool valid;
    DeviceScreen::Insets insets;
};

class SafeAreaInsets : public ::testing::TestWithParam<InsetsCase> {};

TEST_P(SafeAreaInsets, ParsesStrictly) {
    const InsetsCase& c = GetParam();
    const auto parsed = DeviceScreen::ParseInsets(c.text);
    ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
    if (parsed) {
        EXPECT_EQ(parsed->left, c.insets.left);
        EXPECT_EQ(parsed->bottom, c.insets.bottom);
        EXPECT_EQ(parsed->right, c.insets.right);
        EXPECT_EQ(parsed->top, c.insets.top);
    }
}

// Spaces around a number are accepted. A wrong count, a negative, a non-number, an empty field or
// a huge value refuses the whole text.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeAreaInsets,
    ::testing::Values(InsetsCase{"0,0,0,0", true, {0, 0, 0, 0}},
                      InsetsCase{"10, 20 ,30,40", true, {10, 20, 30, 40}},
                      InsetsCase{"1,2,3", false, {}}, InsetsCase{"1,2,3,4,5", false, {}},
                      InsetsCase{"-1,0,0,0", false, {}}, InsetsCase{"a,0,0,0", false, {}},
                      InsetsCase{"1,,3,4", false, {}}, InsetsCase{"999999999,0,0,0", false, {}}));

TEST(DeviceScreenTest, SafeAreaIsTheScreenLessTheInsets) {
    testing::Harness harness;
    EXPECT_EQ(DeviceScreen::Width(), 1280);
    EXPECT_EQ(DeviceScreen::Height(), 720);
    EXPECT_EQ(DeviceScreen::SafeArea(), Rect(0, 0, 1280, 720));
    DeviceScreen::SetSafeAreaInsets(40, 20, 60, 80);
    // Width is 1280 - 40 - 60 = 1180 and height is 720 - 20 - 80 = 620.
    EXPECT_EQ(DeviceScreen::SafeArea(), Rect(40, 20, 1180, 620));
    // Insets larger than the screen leave an empty area, never a negative one.
    DeviceScreen::SetSafeAreaInsets(2000, 0, 2000, 0);
    EXPECT_EQ(DeviceScreen::SafeArea().width, 0.0f);
    Settings::Set(DeviceScreen::kInsetsSetting, "rubbish");
    EXPECT_EQ(DeviceScreen::SafeArea(), Rect(0, 0, 1280, 720));
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Warning, "ui.safeAreaInsets"));
    // The insets are set through static calls, so they are cleared before another test can see
    // them.
    DeviceScreen::ClearSafeAreaInsets();
}

} // namespace
} // namespace engine::test
