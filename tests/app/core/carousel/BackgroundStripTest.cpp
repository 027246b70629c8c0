/*
 * Checks how far the background strips move when the window's shape changes the camera's view
 * height. Strip and Scene assemble a scene document as text, and the test runs it in a fresh
 * harness for each window size, with or without the AspectRatioScaler. The strips start at y 0, so
 * the y read back after a frame is the shift itself.
 */
#include "app/core/carousel/CarouselBGTopDownAdjustor.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/services/ServicesTestKit.h"
#include "tests/app/core/AppTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace Pemlo::test {
namespace {

// Starts with a comma because each strip is appended after an object already in the list.
std::string Strip(const std::string& name, bool top, bool ignoreSmaller, bool ignoreLarger) {
    return R"(, { "name": ")" + name + R"(", "transform": { "position": [1, 0, 3] }, "components": [
      { "class": "Pemlo::CarouselBGTopDownAdjustor", "fields": { "m_isTop": )" +
           (top ? "true" : "false") + R"(, "m_ignoreSmallerOrthoSize": )" +
           (ignoreSmaller ? "true" : "false") + R"(, "m_ignoreLargerOrthoSize": )" +
           (ignoreLarger ? "true" : "false") + " } } ] }";
}

// The scaler text brings its own leading comma, so leaving it out still gives a valid component
// list.
std::string Scene(bool withScaler) {
    const std::string scaler =
        withScaler ? R"(, { "class": "AspectRatioScaler", "fields": { "m_defaultOrthoSize": 5 } })"
                   : "";
    return R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera",
      "transform": { "position": [0, 0, -10] },
      "components": [ { "class": "engine::Camera", "fields": { "m_orthographicSize": 5 } })" +
           scaler + " ] }" + Strip("Top", true, false, false) +
           Strip("Bottom", false, false, false) + Strip("TopKeptOnTaller", true, false, true) +
           Strip("BottomKeptOnWider", false, true, false) + " ] }";
}

// The main menu's background strips follow the screen's top and bottom edges as the camera's
// fitter shows more or less height than the 16:9 reference (orthographic size 5).
TEST(BackgroundStripTest, StripsMoveByTheChangeOfHalfTheViewHeightUnlessTold) {
    // The last four numbers are expected y positions. At 4:3 the half height is 5 * (16/9) / (4/3)
    // = 6.667, so the top goes up 1.667 and the bottom down as much. At 2:1 it is 4.444, a change
    // of -0.556, and both move inwards.
    struct Case {
        const char* name;
        int width, height;
        bool scaler;
        float top, bottom, topKept, bottomKept;
    };
    // 4:3 shows a half height of 6.667, 2:1 one of 4.444.
    const Case cases[] = {
        {"16:9", 480, 270, true, 0.0f, 0.0f, 0.0f, 0.0f},
        {"4:3", 512, 384, true, 1.667f, -1.667f, 0.0f, -1.667f},
        {"2:1", 540, 270, true, -0.556f, 0.556f, -0.556f, 0.0f},
        {"4:3 without a fitter", 512, 384, false, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppResources resources{{{"Strips", Scene(c.scaler)}}};
        // Set ahead of the harness, so the app starts up already offline.
        engine::testkit::ScopedSettings settings;
        settings.Set("network.reachability", "none");
        engine::testing::HarnessOptions options = SmallHarness(resources, "Strips");
        options.width = c.width;
        options.height = c.height;
        engine::testing::Harness harness(options);
        harness.Step();
        // Only the first entry spells out std::pair; it fixes the element type the other braces
        // convert to.
        for (const auto& [name, y] : {std::pair{"Top", c.top},
                                      {"Bottom", c.bottom},
                                      {"TopKeptOnTaller", c.topKept},
                                      {"BottomKeptOnWider", c.bottomKept}}) {
            engine::GameObject* strip = engine::FindGameObject(name);
            ASSERT_NE(strip, nullptr) << name;
            const engine::Vector3 at = strip->GetTransform().Position();
            EXPECT_NEAR(at.y, y, 0.01f) << name;
            EXPECT_FLOAT_EQ(at.x, 1.0f) << name << ": x and z are kept";
            EXPECT_FLOAT_EQ(at.z, 3.0f) << name;
        }
        EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(engine::LogLevel::Error);
    }
}

} // namespace
} // namespace Pemlo::test
