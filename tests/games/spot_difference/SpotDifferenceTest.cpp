#include "app/games/puzzles/spot_difference/NegativeIconScript.h"
#include "app/games/puzzles/spot_difference/SpotDifferenceObject.h"
#include "app/games/puzzles/spot_difference/SpotTheDifferenceManager.h"
#include "app/games/puzzles/spot_difference/VariantDifferencesManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Pemlo::gametest {
namespace {

using SpotTheDifference::NegativeIconScript;
using SpotTheDifference::SpotDifferenceObject;
using SpotTheDifference::SpotTheDifferenceManager;

SpotTheDifferenceManager& Manager() {
    return *SpotTheDifferenceManager::GetInstance();
}

bool LoopPlaying(const std::string& clip) {
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>(true)) {
        if (source->IsPlaying() && source->Clip() &&
            source->Clip()->AssetName().find(clip + ".") != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::size_t MissMarks() {
    return engine::FindObjectsOfType<NegativeIconScript>().size();
}

// The differences still hidden, on the variation (`onComplete`: their twins on the complete
// picture), as the child sees them.
std::vector<engine::GameObject*> Hidden(bool onComplete) {
    std::vector<engine::GameObject*> out;
    for (const auto& spot : Manager().Differences()) {
        if (!spot || spot->alreadyClicked) {
            continue;
        }
        if (!onComplete) {
            out.push_back(&spot->GetGameObject());
            continue;
        }
        for (const auto& twin : spot->owner()->Clones()) {
            if (twin && twin->differenceIndex() == spot->differenceIndex()) {
                out.push_back(&twin->GetGameObject());
            }
        }
    }
    return out;
}

bool Playing() {
    return Manager().isGamePlaying && !Manager().IsCovered() &&
           static_cast<int>(Manager().Differences().size()) >= Manager().TotalDifferencesAmount();
}

class SpotDifferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpotTheDifferenceManager::IMAGES_COMPLETED_COUNT = startCount;
        SpotTheDifferenceManager::FAIL_CHANCES_COUNT = 2;
        SpotTheDifferenceManager::PAIR_INDEX_LIST.clear();
        session = std::make_unique<GameSession>(EMiniGame::SPOT_DIFFERENCE);
        ASSERT_TRUE(session->EnterFromCarousel());
        ASSERT_TRUE(session->StepUntil(Playing));
        session->Step(2);
    }
    void TearDown() override {
        EXPECT_TRUE(session->Errors().empty()) << session->Errors().front();
    }

    // Finds every difference, every other one on the complete picture.
    void FindAll() {
        bool complete = false;
        while (!Hidden(complete).empty() && Manager().isGamePlaying) {
            session->Tap(*Hidden(complete).front());
            session->Step(2);
            complete = !complete;
        }
    }
    void WaitForNextRound(int rounds) {
        ASSERT_TRUE(session->StepUntil(
            [rounds] { return Manager().RoundsStarted() == rounds + 1 && Playing(); }, 900));
        session->Step(2);
    }

    int startCount = 0;
    std::unique_ptr<GameSession> session;
};

// The child finds the three differences, on either picture: each is ticked on both and counted,
// the third wins, and behind the white cover a new picture is laid out.
TEST_F(SpotDifferenceTest, FindingEveryDifferenceWinsAndANewPictureFollows) {
    EXPECT_EQ(Manager().TotalDifferencesAmount(), 3);
    session->Shot("spot_difference_round");
    const int picture = Manager().CurrentPicture();
    FindAll();
    EXPECT_EQ(Manager().DifferencesSpottedAmount(), 3);
    EXPECT_FALSE(Manager().isGamePlaying);
    EXPECT_EQ(SpotTheDifferenceManager::IMAGES_COMPLETED_COUNT, 1);
    EXPECT_FALSE(LoopPlaying("SFX_SPOTDIFFERENCE_TIMER")) << "the ticking stops at the win";
    ASSERT_TRUE(session->StepUntil([] { return Manager().HasVictoryAnimation(); }, 120));
    session->StepSeconds(0.6);
    session->Shot("spot_difference_won");
    // Behind the cover the new round waits: no play and no clock until it lifts.
    ASSERT_TRUE(session->StepUntil([] { return Manager().RoundsStarted() == 2; }, 400));
    EXPECT_TRUE(Manager().IsCovered());
    EXPECT_FALSE(Manager().isGamePlaying);
    WaitForNextRound(1);
    EXPECT_NE(Manager().CurrentPicture(), picture);
    EXPECT_GT(Manager().RemainingTime(), 179.0f);
    EXPECT_TRUE(LoopPlaying("SFX_SPOTDIFFERENCE_TIMER"));
    EXPECT_TRUE(session->ReturnWithButton());
    session->Step(5);
    EXPECT_FALSE(LoopPlaying("SFX_SPOTDIFFERENCE_TIMER")) << "no ticking on the menu";
}

// A tap on the picture away from the differences, or on one already found, leaves a miss mark
// that goes after 2 s and counts nothing.
TEST_F(SpotDifferenceTest, AMissOrAFoundDifferenceAgainLeavesAMissMark) {
    engine::GameObject* first = Hidden(false).front();
    session->Tap(GameSession::ScreenOf(Manager().completeImageTransform()->Position()));
    session->Step(2);
    EXPECT_EQ(MissMarks(), 1u);
    EXPECT_EQ(Manager().DifferencesSpottedAmount(), 0);
    session->Tap(*first);
    session->Step(2);
    EXPECT_EQ(Manager().DifferencesSpottedAmount(), 1);
    session->Tap(*first);
    session->Step(2);
    EXPECT_EQ(Manager().DifferencesSpottedAmount(), 1);
    EXPECT_EQ(MissMarks(), 2u);
    session->StepSeconds(2.2);
    EXPECT_EQ(MissMarks(), 0u);
}

// The ladder: five pictures at 3 differences, three at 4, four at 6, then 8; and never one of
// the last six pictures again.
TEST_F(SpotDifferenceTest, TheDifferencesGrowWithThePicturesCompleted) {
    const int expected[] = {3, 3, 3, 3, 3, 4, 4, 4, 6, 6, 6, 6, 8};
    std::vector<int> shown;
    for (int round = 0; round < 13; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Manager().TotalDifferencesAmount(), expected[round]);
        EXPECT_EQ(static_cast<int>(Manager().Differences().size()), expected[round]);
        shown.push_back(Manager().CurrentPicture());
        for (std::size_t back = 1; back < 7 && back < shown.size(); ++back) {
            EXPECT_NE(shown[shown.size() - 1 - back], shown.back()) << "repeated within six";
        }
        if (round == 12) {
            session->Shot("spot_difference_level3");
        }
        FindAll();
        WaitForNextRound(round + 1);
    }
}

class SpotDifferenceTimeoutTest : public SpotDifferenceTest {
protected:
    SpotDifferenceTimeoutTest() { startCount = 9; }
};

// At level 2, time runs out three times: two chances go, then the level drops to 1 (count 5)
// with the chances back; the next two timeouts use chances only. Each timeout rings what was
// missed and starts the fast ticking in the last 5 s.
TEST_F(SpotDifferenceTimeoutTest, TimeoutsUseTheChancesThenLowerTheLevel) {
    struct Step {
        int countAfter;
        int chancesAfter;
    };
    const Step steps[] = {{9, 1}, {9, 0}, {5, 2}, {5, 1}, {5, 0}};
    EXPECT_EQ(Manager().CurrentLevel(), 2);
    for (const Step& step : steps) {
        Manager().SetTimerDuration(6.0f);
        session->Tap(*Hidden(false).front());
        session->Step(2);
        const int missed = Manager().TotalDifferencesAmount() - 1;
        ASSERT_TRUE(session->StepUntil([] { return Manager().RemainingTime() < 4.9f; }, 200));
        EXPECT_TRUE(LoopPlaying("SFX_SPOTDIFFERENCE_TIMER_FAST"));
        ASSERT_TRUE(session->StepUntil([] { return !Manager().isGamePlaying; }, 400));
        EXPECT_EQ(SpotTheDifferenceManager::IMAGES_COMPLETED_COUNT, step.countAfter);
        EXPECT_EQ(SpotTheDifferenceManager::FAIL_CHANCES_COUNT, step.chancesAfter);
        int circles = 0;
        for (const auto& spot : Manager().Differences()) {
            circles += spot && !spot->alreadyClicked && spot->highlightCircleWidth() > 0.0f;
        }
        EXPECT_EQ(circles, missed);
        EXPECT_FALSE(LoopPlaying("SFX_SPOTDIFFERENCE_TIMER_FAST"));
        if (&step == &steps[0]) {
            session->Shot("spot_difference_timeout");
        }
        WaitForNextRound(Manager().RoundsStarted());
    }
    EXPECT_EQ(Manager().CurrentLevel(), 1);
    EXPECT_EQ(Manager().TotalDifferencesAmount(), 4);
}

// The robot child, the return button spared: no error, and the round still wins after it.
TEST_F(SpotDifferenceTest, TheRobotChildLeavesAGameThatStillWins) {
    const engine::Vector2 corner = GameSession::ScreenOf(*GameSession::ReturnButton());
    RobotChild(*session, {.seed = 21, .frames = 2000, .spared = {corner, 120.0f}});
    ASSERT_TRUE(session->StepUntil(Playing, 900));
    const int rounds = Manager().RoundsStarted();
    FindAll();
    WaitForNextRound(rounds);
    EXPECT_TRUE(session->ReturnWithButton());
}

// The level follows the pictures completed.
TEST(SpotDifferenceLevels, ThePicturesCompletedGiveTheLevel) {
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0},  {5, 1},  {7, 1},
                                         {8, 2}, {11, 2}, {12, 3}, {40, 3}};
    for (const auto& [count, level] : cases) {
        SpotTheDifferenceManager::IMAGES_COMPLETED_COUNT = count;
        EXPECT_EQ(SpotTheDifferenceManager::SetGameDifficulty(), level) << count;
    }
    SpotTheDifferenceManager::IMAGES_COMPLETED_COUNT = 0;
}

} // namespace
} // namespace Pemlo::gametest
