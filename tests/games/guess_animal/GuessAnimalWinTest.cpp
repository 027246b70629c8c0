#include "app/core/kit/VictoryAnimation.h"
#include "engine/core/ObjectQueries.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/games/guess_animal/GuessAnimalPlay.h"

#include <gtest/gtest.h>

namespace Pemlo::gametest::guess {
namespace {

// The whole game as a child plays it: open it from the carousel, listen, tap the animal that
// made the sound, watch the tick and the party, and get the next animal; then go back.
TEST(GuessAnimalWinTest, TheRightAnimalWinsTheRoundAndTheNextRoundFollows) {
    GuessSession play;
    ASSERT_TRUE(play.session->Ready());
    ASSERT_TRUE(play.Open());
    GuessTheAnimalGameManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(Answers().size(), 4u);
    const auto* firstTarget = manager->targetAnimal();

    GuessTheAnimalButton* right = Answer(true);
    ASSERT_NE(right, nullptr);
    play.TapAnswer(*right);
    EXPECT_TRUE(manager->isWon()) << "the right animal wins at once";
    EXPECT_FALSE(manager->GetReplayButton()->IsInteractable()) << "no replay after the win";
    ASSERT_TRUE(play.session->StepUntil(
        [] { return engine::FindObjectOfType<VictoryAnimation>() != nullptr; }, 60))
        << "the win display comes 1 s after the tick";
    play.session->StepSeconds(3.6);
    EXPECT_EQ(engine::FindObjectOfType<VictoryAnimation>(), nullptr)
        << "the win display goes after 3.5 s";

    ASSERT_TRUE(play.WaitForRound());
    EXPECT_EQ(manager->roundCount(), 2);
    EXPECT_NE(manager->targetAnimal(), firstTarget) << "never the same animal twice in a row";
    EXPECT_FALSE(manager->isWon());
    EXPECT_TRUE(play.session->Errors().empty()) << play.session->Errors().front();
    EXPECT_TRUE(play.session->ReturnWithButton());
}

} // namespace
} // namespace Pemlo::gametest::guess
