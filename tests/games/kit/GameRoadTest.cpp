#include "app/core/carousel/CarouselScrollHandler.h"
#include "app/core/save/SaveData_v01.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/app/core/carousel/MainMenuTestKit.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

namespace Pemlo::gametest {
namespace {

// The road every game's tests take, over the build's own packs (here match the outline's): the pack
// downloads from the build's content folder, the carousel is dragged to the game and its panel
// tapped, and the scene's return button leads back to the menu with the play time reported.
TEST(GameRoadTest, ACarouselTapOpensTheGameFromItsPackAndTheReturnButtonComesBack) {
    GameSession session(EMiniGame::MATCH_OUTLINE);
    ASSERT_TRUE(session.Ready());
    ASSERT_TRUE(session.EnterFromCarousel());
    EXPECT_EQ(test::ActiveSceneName(), session.sceneName());
    ASSERT_TRUE(session.ReturnWithButton());
    EXPECT_EQ(test::Centred(), EMiniGame::MATCH_OUTLINE) << "back on the game last played";
    const auto played = test::PlayedEvents(session.harness());
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0]["parameters"].contains("MATCH_OUTLINE"));
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
}

// The robot child in a game's scene, its return corner spared: no error, and the way back works.
TEST(GameRoadTest, TheRobotChildPlaysWithoutErrorsAndTheWayBackStillWorks) {
    GameSession session(EMiniGame::MATCH_OUTLINE);
    ASSERT_TRUE(session.EnterFromCarousel());
    const engine::Vector2 corner = GameSession::ScreenOf(*GameSession::ReturnButton());
    RobotChild(session, {.seed = 7, .frames = 600, .spared = {corner, 120.0f}});
    EXPECT_EQ(test::ActiveSceneName(), session.sceneName());
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    EXPECT_TRUE(session.ReturnWithButton());
}

} // namespace
} // namespace Pemlo::gametest
