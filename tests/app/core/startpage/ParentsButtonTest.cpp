/*
 * Loads the start page and the main menu in turn, measures where the parents' button lies on the
 * screen and how large it is, then taps it. Afterwards the gate must be open, the scene unchanged
 * and no carousel panel clicked. Positions are checked as shares of the screen, so the test does
 * not depend on the harness's resolution.
 */
#include "app/core/carousel/CarouselEvents.h"
#include "app/core/gate/ButtonParentsMenu.h"
#include "app/core/gate/ParentsGateMenu.h"
#include "engine/core/ObjectQueries.h"
#include "engine/render/Screen.h"
#include "engine/services/ServicesTestKit.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/app/core/kit/KitTestSupport.h"
#include "tests/app/core/startpage/StartPageTestKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace Pemlo::test {
namespace {

// The parents' button of the start page and the main menu: a parent finds it in a corner, a
// child tapping the middle of the screen never hits it, and it opens the gate.
class ParentsButtonTest : public ::testing::TestWithParam<const char*> {
protected:
    StartPageResources resources;
};

TEST_P(ParentsButtonTest, SitsInACornerAndOpensTheGate) {
    engine::testkit::ScopedSettings settings;
    settings.Set("network.reachability", "none");
    engine::testing::Harness harness(SmallHarness(resources, "Scene_Base"));
    harness.Step(2);
    ASSERT_TRUE(harness.LoadScene(GetParam())) << harness.Log().Text(engine::LogLevel::Error);
    harness.Step(3);
    // Emplaced only after the scene is up, so the count covers the tap below and not the loading.
    std::optional<Heard<EventCarousel_OnPanelClicked>> panelTaps;
    panelTaps.emplace();
    auto* button = engine::FindObjectOfType<ButtonParentsMenu>();
    ASSERT_NE(button, nullptr);

    // Screen y grows upwards, so a large y means near the top. On a 480 by 270 screen the centre
    // must lie beyond x 408 and y 202.5.
    const engine::Vector2 centre = ScreenCentre(button->GetGameObject());
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    EXPECT_GT(centre.x, width * 0.85f) << "right edge";
    EXPECT_GT(centre.y, height * 0.75f) << "top edge";
    // At least 150 reference units on the 1080-high canvas.
    auto* rect = dynamic_cast<engine::RectTransform*>(&button->GetTransform());
    ASSERT_NE(rect, nullptr);
    const engine::Rect bounds = engine::RectTransformUtility::ScreenBounds(
        *rect, button->GetGameObject()
                   .GetComponentInParent<engine::Canvas>()
                   ->RootCanvas()
                   ->EventCamera());
    // Turns pixels into reference units: on a screen 270 pixels high, 37.5 pixels give 37.5 / 270
    // * 1080 = 150. The limit of 149 leaves one unit for rounding.
    EXPECT_GE(bounds.height / height * 1080.0f, 149.0f);

    TapOn(harness, button->GetGameObject());
    harness.StepSeconds(1.0);
    EXPECT_NE(ParentsGateMenu::GetInstance(), nullptr) << "the gate is open";
    EXPECT_EQ(ActiveSceneName(), GetParam()) << "nothing else started";
    // The main menu has carousel panels that could take the same tap, so the button must keep it
    // to itself.
    EXPECT_EQ(panelTaps->count(), 0) << "a tap on the corner is no tap on a carousel panel";
    panelTaps.reset();
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(engine::LogLevel::Error);
}

// The parameter is both the scene to load and the name the active scene must still have after the
// tap.
INSTANTIATE_TEST_SUITE_P(Screens, ParentsButtonTest,
                         ::testing::Values("Scene_StartPage", "Scene_MainMenu"));

} // namespace
} // namespace Pemlo::test
