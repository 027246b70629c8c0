/*
 * Puts small widgets into scenes written on the spot and checks what they do to their objects'
 * scale, position, colour and active state. Each test hands its objects as JSON to Start, which
 * writes the scene, builds a harness on the folder and loads it. The test then steps time or calls
 * the widget directly and reads the object back. A file that a widget refers to has to be in the
 * folder before Start.
 */
#include "app/core/widgets/AnimationEvents.h"
#include "app/core/widgets/CustomWorldObjectAspectRatioScaler.h"
#include "app/core/widgets/ImageRandomColorSetter.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/app/core/kit/KitTestSupport.h"

#include <algorithm>
#include <memory>

namespace Pemlo::test {
namespace {

class DisplayWidgetsTest : public ::testing::Test {
protected:
    void Start(const std::string& objects) {
        WriteClipTable(folder.Path(), {});
        folder.Write("scenes/Widgets.json", R"({ "objects": [ )" + objects + " ] }");
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        // 320 by 180 is 16:9, the shape for which the scaler is expected to give 1.
        options.width = 320;
        options.height = 180;
        harness = std::make_unique<engine::testing::Harness>(options);
        ASSERT_TRUE(harness->LoadScene("Widgets")) << harness->Log().Text(engine::LogLevel::Error);
        harness->Step();
    }
    void TearDown() override { harness.reset(); }

    // Declared before the harness, so the folder is destroyed after it.
    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
};

// The fields text is pasted into the component's JSON, and an empty one leaves the defaults. The
// scale is expected on all three axes.
struct ScalerCase {
    const char* label;
    int width;
    int height;
    const char* fields;
    float scale;
};

TEST_F(DisplayWidgetsTest, AspectScalerKeepsTheSixteenByNineLayoutOnOtherScreens) {
    // The expected sizes follow 16/9 divided by the screen's own ratio, times the default size,
    // plus the offset. For 2340 by 1080 that is 0.8205 + 0.05 = 0.8705; for 4:3 with a default of
    // 2 it is 2 * 1.3333 = 2.6667. In the two rows with an ignore flag the result would be larger
    // or smaller than 1, so the object keeps its authored 0.5.
    const ScalerCase cases[] = {
        {"16:9 keeps 1", 1920, 1080, "", 1.0f},
        {"19.5:9 shrinks and adds its offset", 2340, 1080, R"("m_customScaleOffset": 0.05)",
         1920.0f / 2340.0f + 0.05f},
        {"4:3 grows", 2048, 1536, "", 4.0f / 3.0f},
        {"4:3 with larger sizes ignored", 2048, 1536, R"("m_ignoreLargerScaleSize": true)", 0.5f},
        {"wide with smaller sizes ignored", 2340, 1080, R"("m_ignoreSmallerScaleSize": true)",
         0.5f},
        {"a bigger default", 2048, 1536, R"("m_defaultScaleSize": 2)", 2.6666667f},
    };
    std::string objects;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The index goes into the name, so Scaled3 belongs to cases[3]; the comma stands before
        // each object but the first.
        objects +=
            fmt::format(R"({}{{ "name": "Scaled{}", "transform": {{ "scale": [0.5, 0.5, 0.5] }},
            "components": [ {{ "class": "Pemlo::CustomWorldObjectAspectRatioScaler",
                              "fields": {{ {} }} }} ] }})",
                        i ? ", " : "", i, cases[i].fields);
    }
    Start(objects);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        engine::GameObject* object = engine::FindGameObject(fmt::format("Scaled{}", i));
        auto* scaler = object->GetComponent<CustomWorldObjectAspectRatioScaler>();
        // Each case from the authored scale, as at its creation.
        object->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
        // The screen size is an argument, so all the shapes can be tried without changing the
        // harness's own size.
        scaler->ApplyFor(cases[i].width, cases[i].height);
        const engine::Vector3 scale = object->GetTransform().LocalScale();
        EXPECT_NEAR(scale.x, cases[i].scale, 1e-4f);
        EXPECT_FLOAT_EQ(scale.y, scale.x);
        EXPECT_FLOAT_EQ(scale.z, scale.x);
    }
    // At creation, on this 16:9 window, the default scaler gave 1.
    EXPECT_FALSE(harness->Log().HasErrors());
}

TEST_F(DisplayWidgetsTest, DriftCrossesBetweenItsBoundsAndStartsOverAtTheFirst) {
    Start(R"({ "name": "Right", "transform": { "position": [-5, 1, 3] }, "components": [
                 { "class": "Pemlo::LinearLoopingAnimationWithBounds", "fields": {
                   "m_leftBound": [-5, 1], "m_rightBound": [5, 1], "m_movementDirection": "RIGHT",
                   "m_speed": 2 } } ] },
             { "name": "Left", "transform": { "position": [5, 0, 0] }, "components": [
                 { "class": "Pemlo::LinearLoopingAnimationWithBounds", "fields": {
                   "m_leftBound": [-5, 0], "m_rightBound": [5, 0], "m_movementDirection": "LEFT",
                   "m_speed": 2 } } ] })");
    engine::Transform& right = engine::FindGameObject("Right")->GetTransform();
    engine::Transform& left = engine::FindGameObject("Left")->GetTransform();
    // At speed 2, 2.5 seconds cover 5 of the 10 units, so both objects, coming from opposite
    // bounds, should be near x = 0.
    harness->StepSeconds(2.5);
    EXPECT_NEAR(right.LocalPosition().x, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(right.LocalPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(right.LocalPosition().z, 3.0f) << "z is kept while it drifts";
    EXPECT_NEAR(left.LocalPosition().x, 0.0f, 0.1f);
    // Five seconds for the ten units, then a jump back to the first bound with z = 0.
    bool restarted = false;
    // Lies below the left bound, so the first frame's x replaces it.
    float farthest = -10.0f;
    // 240 frames are 4 seconds, well past the 2.5 still needed, and end the loop if no restart
    // comes.
    for (int frame = 0; frame < 240 && !restarted; ++frame) {
        harness->Step();
        const float x = right.LocalPosition().x;
        // A restart is a negative x after the object has been within 0.2 of the far bound. The
        // second condition keeps a slightly negative x near the middle from counting, and farthest
        // is updated afterwards so that it speaks of earlier frames.
        restarted = x < 0.0f && farthest > 4.8f;
        farthest = std::max(farthest, x);
        if (restarted) {
            EXPECT_FLOAT_EQ(x, -5.0f);
            EXPECT_FLOAT_EQ(right.LocalPosition().z, 0.0f);
            // Half-way at 2.5 s, so the far bound comes 2.5 s (150 frames) later.
            EXPECT_NEAR(frame, 150, 4);
        }
    }
    EXPECT_TRUE(restarted);
    EXPECT_LE(farthest, 5.0f);
    // Both drifts have the same length and speed, so the left one should have restarted at about
    // the frame where the loop stopped.
    EXPECT_NEAR(left.LocalPosition().x, 5.0f, 0.1f) << "the left drift starts over on the right";
}

TEST_F(DisplayWidgetsTest, RandomColoursAreFullySaturatedAndBrightEnough) {
    std::string images;
    for (int i = 0; i < 12; ++i) {
        images += fmt::format(R"({}{{ "name": "Swatch{}", "rectTransform": {{}}, "components": [
            {{ "class": "engine::Image" }}, {{ "class": "Pemlo::ImageRandomColorSetter" }} ] }})",
                              i ? ", " : "", i);
    }
    Start(
        R"({ "name": "Canvas", "rectTransform": {}, "components": [ { "class": "engine::Canvas" } ],
               "children": [ )" +
        images + " ] }");
    std::set<int> hues;
    for (int i = 0; i < 12; ++i) {
        const engine::Color c = engine::FindGameObject(fmt::format("Swatch{}", i))
                                    ->GetComponent<engine::Image>()
                                    ->GetColor();
        const float high = std::max({c.r, c.g, c.b});
        const float low = std::min({c.r, c.g, c.b});
        // The largest channel is the brightness, and a smallest channel of 0 means full
        // saturation, so these checks hold for whatever hue was drawn.
        EXPECT_GE(high, 0.5f - 1e-4f);
        EXPECT_LE(high, 1.0f);
        EXPECT_NEAR(low, 0.0f, 1e-4f) << "full saturation";
        EXPECT_FLOAT_EQ(c.a, 1.0f);
        // The uneven weights tell the channels apart: pure red gives 70, green 30 and blue 10.
        // Different colours may share a key, so the check below asks for more than 6 keys from 12
        // swatches and not for 12.
        hues.insert(static_cast<int>((c.r * 7 + c.g * 3 + c.b) * 10));
    }
    EXPECT_GT(hues.size(), 6u) << "colours differ";
}

TEST_F(DisplayWidgetsTest, AnimationEventSwitchesItsObjectOff) {
    folder.Write(
        "anims/hide.clip.json",
        R"({ "length": 0.2, "events": [ { "time": 0.1, "method": "SetObjectInactive" } ] })");
    Start(R"({ "name": "Badge", "components": [ { "class": "Pemlo::AnimationEvents" },
                { "class": "engine::Animation", "fields": { "m_clip": "anims/hide.clip.json" } } ] })");
    // The pointer is taken before the event fires, so the later check does not depend on finding
    // an inactive object by name.
    engine::GameObject* badge = engine::FindGameObject("Badge");
    ASSERT_NE(badge, nullptr);
    // Runs past the event at 0.1 and the clip's end at 0.2.
    harness->StepSeconds(0.3);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

} // namespace
} // namespace Pemlo::test
