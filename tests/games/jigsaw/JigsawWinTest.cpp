#include "app/core/kit/VictoryAnimation.h"
#include "tests/games/jigsaw/JigsawPlay.h"

#include <gtest/gtest.h>

namespace Pemlo::gametest::jigsaw {
namespace {

struct WinCase {
    EGameDifficulty difficulty;
    std::size_t pieces;
};

class JigsawWinTest : public ::testing::TestWithParam<WinCase> {};

// The jigsaw as a child plays it, in every difficulty: open it from the carousel, pick the
// difficulty, watch the picture fall apart into the tray, drag each piece onto its place, see
// the party and the next picture; back to the difficulties and out to the menu.
TEST_P(JigsawWinTest, EveryPiecePlacedWinsAndTheNextPictureFollows) {
    {
        const WinCase c = GetParam();
        JigsawSession play;
        ASSERT_TRUE(play.session->Ready());
        ASSERT_TRUE(play.Open());
        PuzzleGameManager* manager = Manager();
        ASSERT_TRUE(play.Choose(c.difficulty));
        EXPECT_EQ(manager->selectedDifficulty(), c.difficulty);
        ASSERT_EQ(manager->trayPieces().size(), c.pieces);
        const int firstPicture = manager->recentPictures().back();

        ASSERT_TRUE(play.SolveFromTheTop());
        EXPECT_EQ(manager->solvedCount(), 1);
        EXPECT_NE(engine::FindObjectOfType<VictoryAnimation>(), nullptr) << "the party plays";
        play.session->StepSeconds(4.2);
        EXPECT_EQ(engine::FindObjectOfType<VictoryAnimation>(), nullptr) << "and goes after 4 s";
        ASSERT_TRUE(play.WaitForPlay()) << "a new picture of the same difficulty";
        EXPECT_NE(manager->recentPictures().back(), firstPicture);
        EXPECT_EQ(manager->trayPieces().size(), c.pieces);

        engine::GameObject* levels = engine::FindGameObject("ButtonDifficulties");
        ASSERT_NE(levels, nullptr);
        play.session->Tap(*levels);
        play.session->Step(2);
        EXPECT_TRUE(DifficultyButton(c.difficulty)->ActiveInHierarchy());
        EXPECT_TRUE(manager->recentPictures().empty());
        EXPECT_TRUE(play.session->Errors().empty()) << play.session->Errors().front();
        EXPECT_TRUE(play.session->ReturnWithButton());
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, JigsawWinTest,
                         ::testing::Values(WinCase{EGameDifficulty::EASY, 4},
                                           WinCase{EGameDifficulty::MEDIUM, 6},
                                           WinCase{EGameDifficulty::HARD, 9}),
                         [](const auto& info) {
                             return std::to_string(info.param.pieces) + "Pieces";
                         });

} // namespace
} // namespace Pemlo::gametest::jigsaw
