/*
 * Loads small JSON scenes at chosen screen sizes and checks what the fitting code does to the
 * camera, positions, scales and anchors. Start writes the scene into a temporary folder, creates
 * the harness on it, loads the scene and steps once; after that the tests find objects by name and
 * read their state. The camera scaler and the start page fitter run as scene components over
 * tables of screens, whereas the UICustomAnchor functions are called directly on a loaded scene.
 */
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "framework/ui/SafeArea.h"
#include "framework/ui/UICustomAnchor.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kavri::test {
namespace {

// The tolerance is absolute and applies to each axis separately, so a failure names the axis.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A harness whose screen has the given size and whose one scene, "Fit", holds `objects`.
class ScreenFittingTest : public ::testing::Test {
protected:
    // `objects` is one or more JSON objects separated by commas, without the enclosing brackets,
    // which are added here. The files must exist before the harness loads the scene.
    void Start(int width, int height, const std::string& objects) {
        folder.Write(
            "assets/SO_AudioClips.json",
            R"({ "class": "Kavri::AudioManager::SO_AudioClips", "name": "SO_AudioClips" })");
        folder.Write("scenes/Fit.json", R"({ "objects": [ )" + objects + " ] }");
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        options.width = width;
        options.height = height;
        harness = std::make_unique<engine::testing::Harness>(options);
        // A fatal assertion returns from the function it stands in, so Start must return void;
        // after a failed load the step is skipped.
        ASSERT_TRUE(harness->LoadScene("Fit")) << harness->Log().Text(engine::LogLevel::Error);
        harness->Step();
    }
    void TearDown() override { harness.reset(); }

    // Can be static because the lookup takes no harness, but it finds something only once Start
    // has loaded a scene.
    static engine::Transform& Find(const std::string& name) {
        engine::GameObject* object = engine::FindGameObject(name);
        EXPECT_NE(object, nullptr) << name;
        return object->GetTransform();
    }

    // Declared before the harness, so it is destroyed after it and the resource files outlast
    // their reader.
    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
};

struct ScalerCase {
    // Becomes the last part of the test's name, so it must be unique in its table and made of
    // letters and digits.
    const char* label;
    int width;
    int height;
    // Raw JSON pasted between the braces of the scaler's "fields"; members not named there keep
    // the component's defaults.
    std::string fields;
    float expectedSize;
    // Set where the scaler must leave the camera alone and say why.
    const char* warning = nullptr;
};

// The camera starts at a size no case expects, so a scaler that never runs fails every case.
constexpr float kStartSize = 3.0f;

class AspectRatioScalerTest : public ScreenFittingTest,
                              public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(AspectRatioScalerTest, KeepsTheReferenceWidthInView) {
    const ScalerCase& c = GetParam();
    // fmt turns doubled braces into single ones, and the two plain pairs take kStartSize and the
    // case's fields.
    Start(c.width, c.height,
          fmt::format(R"({{ "name": "Main Camera", "tag": "MainCamera",
        "components": [ {{ "class": "engine::Camera", "fields": {{ "m_orthographicSize": {} }} }},
                        {{ "class": "AspectRatioScaler", "fields": {{ {} }} }} ] }})",
                      kStartSize, c.fields));
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The expected sizes are rounded to two decimals, so the tolerance has to cover the rest:
    // 6.6667 against 6.67, and 4.4444 against 4.44.
    EXPECT_NEAR(camera->OrthographicSize(), c.expectedSize, 0.01f);
    if (c.warning != nullptr) {
        EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Warning, c.warning));
    }
}

// The size that keeps the width is 5 times the reference shape divided by the screen's: 1.7778 /
// 1.3333 gives 6.67 on the tablet and 1.7778 / 2 gives 4.44 on the phone. The custom offset is
// added only when the size shrinks: SmallerIgnoredLargerFitted sets an offset of 1 and still
// expects a plain 6.67.
INSTANTIATE_TEST_SUITE_P(
    Screens, AspectRatioScalerTest,
    ::testing::Values(
        ScalerCase{"Reference", 1920, 1080, "", 5.0f},
        ScalerCase{"Tablet4By3", 2048, 1536, "", 6.67f},
        ScalerCase{"Phone18By9", 2160, 1080, R"("m_customOrthoOffset": 0.25)", 4.44f + 0.25f},
        // Each ignore flag holds back only its own direction.
        ScalerCase{"LargerIgnoredSmallerFitted", 2160, 1080,
                   R"("m_ignoreLargerOrthoSize": true, "m_customOrthoOffset": 0.5)", 4.44f + 0.5f},
        ScalerCase{"SmallerIgnoredLargerFitted", 2048, 1536,
                   R"("m_ignoreSmallerOrthoSize": true, "m_customOrthoOffset": 1)", 6.67f},
        // Held back: these keep the camera's own size (the cases above show the scaler runs).
        ScalerCase{"LargerHeldBack", 2048, 1536, R"("m_ignoreLargerOrthoSize": true)", kStartSize},
        ScalerCase{"SmallerHeldBack", 2160, 1080, R"("m_ignoreSmallerOrthoSize": true)",
                   kStartSize},
        ScalerCase{"NoReferenceHeight", 2048, 1536, R"("m_defaultScreenHeight": 0)", kStartSize,
                   "has no camera or screen size to fit"}),
    [](const auto& info) { return std::string(info.param.label); });

// A "#" entry refers to the object with that id. Left, Top and Logo each stand in just one of the
// three lists, so the effect of each list can be seen separately.
constexpr const char* kFitterScene = R"(
    { "name": "Fitter", "components": [ { "class": "StartPageRatioFitter", "fields": {
        "m_ObjectPosXList": [ "#left" ], "m_ObjectPosYList": [ "#top" ],
        "m_ObjectScaleList": [ "#logo" ] } } ] },
    { "name": "Left", "id": "left", "transform": { "position": [-6, 1, 0] } },
    { "name": "Top", "id": "top", "transform": { "position": [2, 4, 0] } },
    { "name": "Logo", "id": "logo", "transform": { "position": [1, 1, 0], "scale": [2, 2, 1] } })";

struct FitterCase {
    const char* label;
    int width;
    int height;
    engine::Vector3 left;
    engine::Vector3 top;
    engine::Vector3 logoScale;
};

class StartPageRatioFitterTest : public ScreenFittingTest,
                                 public ::testing::WithParamInterface<FitterCase> {};

TEST_P(StartPageRatioFitterTest, MovesAndScalesItsListsForTheScreenShape) {
    const FitterCase& c = GetParam();
    Start(c.width, c.height, kFitterScene);
    ExpectNear(Find("Left").LocalPosition(), c.left, 1e-4f);
    ExpectNear(Find("Top").LocalPosition(), c.top, 1e-4f);
    ExpectNear(Find("Logo").LocalScale(), c.logoScale, 1e-4f);
    // Logo is only in the scale list, so its position must stay as the scene gave it on every
    // screen.
    ExpectNear(Find("Logo").LocalPosition(), {1, 1, 0}, 1e-4f);
}

// The ratio is the screen's shape over 16:9. The phone gives 2 / 1.7778 = 1.125, and x, y and
// scale are divided by it in their own lists, so -6 becomes -5.33. The tablet gives 0.75, which
// leaves positions alone and multiplies all three scale axes, so 2 becomes 1.5 and 1 becomes 0.75.
INSTANTIATE_TEST_SUITE_P(
    Screens, StartPageRatioFitterTest,
    ::testing::Values(FitterCase{"Reference", 1920, 1080, {-6, 1, 0}, {2, 4, 0}, {2, 2, 1}},
                      FitterCase{
                          "Tablet4By3", 2048, 1536, {-6, 1, 0}, {2, 4, 0}, {1.5f, 1.5f, 0.75f}},
                      FitterCase{"Phone18By9",
                                 2160,
                                 1080,
                                 {-6 / 1.125f, 1, 0},
                                 {2, 4 / 1.125f, 0},
                                 {2 / 1.125f, 2 / 1.125f, 1 / 1.125f}}),
    [](const auto& info) { return std::string(info.param.label); });

class UICustomAnchorTest : public ScreenFittingTest {
protected:
    void SetUp() override {
        // Room has the reference size while the screen is only 320 by 180, so anchors worked out
        // from the screen instead of the reference would come out wrong.
        Start(320, 180, R"({ "name": "Room", "rectTransform": { "sizeDelta": [1920, 1080] },
            "children": [
              { "name": "Hanger", "rectTransform": { "anchorMin": [0.25, 0.5], "anchorMax": [0.25, 0.5],
                "anchoredPosition": [10, -20], "sizeDelta": [50, 50] } },
              { "name": "Mirror", "rectTransform": { "anchorMin": [0, 0], "anchorMax": [0, 0],
                "anchoredPosition": [1500, 900], "sizeDelta": [80, 200] } } ] })");
    }
    // A cast to a reference throws std::bad_cast when the object has a plain Transform, so a wrong
    // scene cannot go unnoticed.
    static engine::RectTransform& Rect(const std::string& name) {
        return dynamic_cast<engine::RectTransform&>(Find(name));
    }
    const engine::Vector2 kReference{1920, 1080};
};

// Hanger lies at 0.25 * 1920 + 10 = 490 and 0.5 * 1080 - 20 = 520 from Room's corner. SetPivot
// turns all of that into anchors, 490 / 1920 and 520 / 1080, with no offset left; ResetPivot turns
// it back into an offset of (490, 520) from zero anchors. The world position must hold through
// both.
TEST_F(UICustomAnchorTest, SetThenResetReturnsToTheSamePlaceWithZeroAnchors) {
    engine::RectTransform& hanger = Rect("Hanger");
    const engine::Vector3 place = hanger.Position();

    UICustomAnchor::SetPivot(hanger, kReference);
    EXPECT_NEAR(hanger.AnchorMin().x, (0.25f * 1920 + 10) / 1920, 1e-5f);
    EXPECT_NEAR(hanger.AnchorMin().y, (0.5f * 1080 - 20) / 1080, 1e-5f);
    EXPECT_EQ(hanger.AnchorMax(), hanger.AnchorMin());
    EXPECT_EQ(hanger.AnchoredPosition(), engine::Vector2::Zero());
    ExpectNear(hanger.Position(), place, 1e-3f);

    UICustomAnchor::ResetPivot(hanger, kReference);
    EXPECT_EQ(hanger.AnchorMin(), engine::Vector2::Zero());
    EXPECT_EQ(hanger.AnchorMax(), engine::Vector2::Zero());
    EXPECT_NEAR(hanger.AnchoredPosition().x, 0.25f * 1920 + 10, 1e-3f);
    EXPECT_NEAR(hanger.AnchoredPosition().y, 0.5f * 1080 - 20, 1e-3f);
    ExpectNear(hanger.Position(), place, 1e-3f);
}

TEST_F(UICustomAnchorTest, TheAllFormsTakeEveryDirectChild) {
    engine::Transform& room = Find("Room");
    const engine::Vector3 mirror = Rect("Mirror").Position();
    UICustomAnchor::SetAllPivots(room, kReference);
    EXPECT_NEAR(Rect("Mirror").AnchorMin().x, 1500.0f / 1920, 1e-5f);
    EXPECT_NEAR(Rect("Hanger").AnchorMin().y, 520.0f / 1080, 1e-5f);
    UICustomAnchor::ResetAllPivots(room, kReference);
    // Mirror started with zero anchors, the state a reset produces, so it returns to the very
    // offset written in the scene.
    EXPECT_EQ(Rect("Mirror").AnchoredPosition(), engine::Vector2(1500, 900));
    ExpectNear(Rect("Mirror").Position(), mirror, 1e-3f);
}

TEST_F(UICustomAnchorTest, AZeroReferenceSizeIsRefused) {
    engine::RectTransform& hanger = Rect("Hanger");
    // One zero side is enough for a refusal, as the offsets are divided by both. The anchors must
    // then be left untouched.
    UICustomAnchor::SetPivot(hanger, {0, 1080});
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "Cannot anchor 'Hanger'"));
    EXPECT_EQ(hanger.AnchorMin(), engine::Vector2(0.25f, 0.5f));
}

// The anchors start together at the centre, so a component that did nothing would fail. The
// harness screen is expected to be free in full, hence anchors from (0, 0) to (1, 1).
TEST_F(ScreenFittingTest, SafeAreaAnchorsItsRectangleToTheFreePartOfTheScreen) {
    Start(
        640, 360,
        R"({ "name": "Safe", "rectTransform": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5] },
        "components": [ { "class": "Kavri::SafeArea" } ] })");
    auto& rect = dynamic_cast<engine::RectTransform&>(Find("Safe"));
    EXPECT_EQ(rect.AnchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect.AnchorMax(), engine::Vector2(1, 1));
}

} // namespace
} // namespace Kavri::test
