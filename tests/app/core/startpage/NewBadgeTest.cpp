/*
 * Checks when the carousel's badge shows, by opening the real main menu with a chosen game in the
 * centre. The game gets there through the save data: its place in the carousel order is stored as
 * the last played index before the scene loads. The tests then drag, tap or re-initialise the
 * overlay and read the badge's state from it.
 */
#include "app/core/catalog/SO_MiniGameData.h"
#include "app/core/save/SaveData_v01.h"
#include "engine/render/Screen.h"
#include "tests/app/core/carousel/MainMenuTestKit.h"
#include "tests/app/core/startpage/StartPageTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Pemlo::test {
namespace {

// The carousel's "new" badge over the built-in new-content list: on a listed game until the
// child has opened it, never on the others.
class NewBadgeTest : public ::testing::Test {
protected:
    // The saved index is a position in the carousel order, not the enum's value: the third game in
    // the order is stored as 2. A game missing from the order stops here, before a useless index
    // is saved.
    void OpenMainMenuOn(EMiniGame game) {
        settings.Set("network.reachability", "none");
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Base"));
        harness->Step(2);
        const auto& order = SO_MiniGameData::GetInstance()->carouselOrder();
        const auto at = std::ranges::find(order, game);
        ASSERT_NE(at, order.end());
        SaveData_v01::GetInstance().SetLastPlayedMiniGameIndex(
            static_cast<int>(at - order.begin()));
        ASSERT_TRUE(harness->LoadScene("Scene_MainMenu"))
            << harness->Log().Text(engine::LogLevel::Error);
        harness->StepSeconds(0.5);
        ASSERT_EQ(Centred(), game);
    }
    static bool BadgeShown() {
        engine::Transform* badge = Overlay()->GetTransform().Find("StartGame/New");
        // Without this check a renamed or missing badge object would pass for a hidden badge.
        EXPECT_NE(badge, nullptr);
        return badge && badge->GetGameObject().ActiveInHierarchy();
    }
    void TearDown() override { harness.reset(); }

    StartPageResources resources;
    engine::testkit::ScopedSettings settings;
    std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(NewBadgeTest, ANewGameWearsTheBadgeUntilTheChildTapsIt) {
    OpenMainMenuOn(EMiniGame::BALANCE_BRIDGE);
    EXPECT_TRUE(BadgeShown());
    // Offline the pack is missing, so the tap opens nothing, but the game counts as seen.
    DragOnCentre(*harness, 0.0f, 1);
    harness->Step(3);
    EXPECT_TRUE(SaveData_v01::GetInstance().GetContainClickedMiniGame(EMiniGame::BALANCE_BRIDGE));
    // One and a half quarters is three eighths of the screen: 150 pixels at a width of 400.
    // Dragging that far left and then the same distance back brings another game to the centre and
    // returns to the first, so the badge is judged on a newly centred game.
    const float quarter = static_cast<float>(engine::Screen::Width()) / 4.0f;
    DragOnCentre(*harness, -quarter * 1.5f);
    harness->StepSeconds(0.5);
    EXPECT_NE(Centred(), EMiniGame::BALANCE_BRIDGE);
    DragOnCentre(*harness, quarter * 1.5f);
    harness->StepSeconds(0.5);
    ASSERT_EQ(Centred(), EMiniGame::BALANCE_BRIDGE);
    EXPECT_FALSE(BadgeShown()) << "seen";
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

TEST_F(NewBadgeTest, AGameNotListedAsNewHasNoBadge) {
    OpenMainMenuOn(EMiniGame::PUZZLE);
    EXPECT_FALSE(BadgeShown());
    // Init puts another game on the same overlay without a drag, so the badge has to come back
    // after having been hidden.
    Overlay()->Init(EMiniGame::OCEAN_CLEANUP);
    EXPECT_TRUE(BadgeShown()) << "the other new game";
}

} // namespace
} // namespace Pemlo::test
