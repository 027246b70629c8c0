/*
 * Plays the Demo_UI scene as a user would, with taps, a swipe and drags at points worked out from
 * the laid-out rectangles. The fixture loads the scene afresh for each test and runs two frames
 * before the test body starts. Tests look objects up by their path below the Canvas, send input,
 * then step frames so that it takes effect. A page turn is animated, so its result is read only
 * after the snap has stopped settling.
 */
#include "UiTestSupport.h"

#include "engine/core/ObjectQueries.h"
#include "engine/render/RenderModule.h"
#include "engine/services/localization/Localization.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Averages corners 0 and 2, which lie diagonally opposite: (100, 50) and (300, 150) give (200,
// 100). The result goes straight to the input helpers as a screen point.
Vector2 CentreOf(GameObject& object) {
    const auto corners = RectOf(object).GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// The path starts below the object named Canvas, with a slash between levels. It must exist,
// because the result is dereferenced to return a reference.
GameObject& Find(const std::string& path) {
    GameObject* canvas = FindGameObject("Canvas");
    EXPECT_NE(canvas, nullptr);
    Transform* found = canvas ? canvas->GetTransform().Find(path) : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return found->GetGameObject();
}

class DemoScene : public ::testing::Test {
protected:
    std::unique_ptr<testing::Harness> harness;

    void SetUp() override {
        testing::HarnessOptions options;
        options.resourceFolder = PEMLO_SOURCE_DATA_DIR;
        // Small screen: the software renderer's fill is most of a frame's cost.
        options.width = 640;
        options.height = 360;
        harness = std::make_unique<testing::Harness>(options);
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // scene that did not load.
        ASSERT_TRUE(harness->LoadScene("Demo_UI")) << harness->Log().Text(LogLevel::Error);
        harness->Step(2);
    }
};

TEST_F(DemoScene, LoadsLocalisedAndDraws) {
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(LogLevel::Error);
    EXPECT_EQ(Find("Title").GetComponent<Text>()->GetText(), "Animal friends");
    // Object names count pages from zero while captions count from one, so the object "Page 1"
    // reads "Page 2".
    EXPECT_EQ(Find("Pages/Content/Page 1/Caption").GetComponent<Text>()->GetText(), "Page 2");
    Localization::SetCurrentLanguage("Spanish");
    // No frame is stepped after the language change: the text has to be right as soon as it is
    // read.
    EXPECT_EQ(Find("Title").GetComponent<Text>()->GetText(), "Amigos animales");
    EXPECT_GT(RenderModule::Current()->LastFrameStats().items, 0);
}

TEST_F(DemoScene, ButtonAndArrowsTurnThePages) {
    auto* snap = Find("Pages").GetComponent<ScrollSnap>();
    ASSERT_TRUE(snap->IsSetUp());
    EXPECT_EQ(snap->PageCount(), 3);
    // The scene opens on page 0, where there is nothing to go back to.
    EXPECT_FALSE(Find("Previous").GetComponent<Selectable>()->Interactable());
    Tap(*harness, CentreOf(Find("Next Button")));
    // The turn spans several frames. StepUntil hands control back once the snap is at rest, and a
    // false result fails the test here instead of on a half-turned page.
    ASSERT_TRUE(harness->StepUntil([snap] { return !snap->IsSettling(); }));
    EXPECT_EQ(snap->CurrentPage(), 1);
    Tap(*harness, CentreOf(Find("Next")));
    ASSERT_TRUE(harness->StepUntil([snap] { return !snap->IsSettling(); }));
    EXPECT_EQ(snap->CurrentPage(), 2);
    EXPECT_TRUE(Find("Pagination/Dot 2").GetComponent<Toggle>()->IsOn());
    EXPECT_FALSE(Find("Pagination/Dot 0").GetComponent<Toggle>()->IsOn());
}

// A fast flick whose whole movement arrives in one motion event, then a pause before the release.
TEST_F(DemoScene, AOneStepSwipeTurnsThePage) {
    GameObject& pages = Find("Pages");
    auto* snap = pages.GetComponent<ScrollSnap>();
    const auto corners = RectOf(pages).GetWorldCorners();
    const Vector2 from = CentreOf(pages);
    // Goes left by 80% of the width. The centre is only 50% from the left edge, so the finger ends
    // outside Pages and the drag still has to count.
    const Vector2 to = from - Vector2{(corners[2].x - corners[0].x) * 0.8f, 0.0f};
    Press(from);
    harness->Step();
    MoveTo(to);
    harness->StepSeconds(0.5);
    Release(to);
    harness->Step();
    ASSERT_TRUE(harness->StepUntil([snap] { return !snap->IsSettling(); }));
    EXPECT_EQ(snap->CurrentPage(), 1);
}

TEST_F(DemoScene, SliderAndDropdownWork) {
    GameObject& volume = Find("Volume");
    auto* slider = volume.GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    const auto corners = RectOf(volume).GetWorldCorners();
    const float y = (corners[0].y + corners[1].y) * 0.5f;
    // The end point is 80% of the way along the slider and has to give 8.
    Drag(*harness, CentreOf(volume), {corners[0].x + (corners[2].x - corners[0].x) * 0.8f, y}, 3);
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f);

    GameObject& language = Find("Language");
    auto* dropdown = language.GetComponent<Dropdown>();
    Tap(*harness, CentreOf(language));
    ASSERT_TRUE(dropdown->IsExpanded());
    Transform* content = dropdown->List()->GetTransform().Find("Viewport/Content");
    ASSERT_NE(content, nullptr);
    GameObject* third = nullptr;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        // Items count from zero, so this is the third option. The colon keeps names such as "Item
        // 20:" from matching.
        if (content->GetChild(i)->GetGameObject().Name().starts_with("Item 2:")) {
            third = &content->GetChild(i)->GetGameObject();
        }
    }
    ASSERT_NE(third, nullptr);
    Tap(*harness, CentreOf(*third));
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(Find("Language/Label").GetComponent<Text>()->GetText(), "Indonesian");

    // A scene change with the list open, and an app ending with it open, are clean.
    Tap(*harness, CentreOf(language));
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_TRUE(harness->LoadScene("Demo_UI"));
    harness->Step(2);
    EXPECT_EQ(FindGameObject(Dropdown::kBlockerName), nullptr);
    // The reload replaced the scene's objects, so Language is looked up again instead of using the
    // earlier references.
    Tap(*harness, CentreOf(Find("Language")));
    EXPECT_TRUE(Find("Language").GetComponent<Dropdown>()->IsExpanded());
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(LogLevel::Error);
}

} // namespace
} // namespace engine::test
