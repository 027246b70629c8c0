#include "app/core/kit/VictoryAnimation.h"
#include "app/core/save/SaveData_v01.h"
#include "app/games/puzzles/guess_animal/GuessTheAnimalIdleTimer.h"
#include "app/games/puzzles/guess_animal/GuessTheAnimalWaveform.h"
#include "engine/core/ObjectQueries.h"
#include "framework/audio/AudioHandler.h"
#include "tests/games/guess_animal/GuessAnimalPlay.h"

#include <gtest/gtest.h>

#include <set>

namespace Pemlo::gametest::guess {
namespace {

using GuessTheAnimal::GuessTheAnimalWaveform;
using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioChannel;

bool AnswerShows(GuessTheAnimalButton& button, const std::shared_ptr<engine::Sprite>& icon) {
    engine::Transform* answer = button.GetTransform().Find("Answer");
    auto* image = answer ? answer->GetGameObject().GetComponent<engine::Image>() : nullptr;
    return image && answer->GetGameObject().ActiveInHierarchy() && image->GetSprite() == icon;
}

bool Waveforming() {
    GuessTheAnimalWaveform* waveform = Manager()->waveform();
    return waveform && waveform->GetGameObject().ActiveInHierarchy();
}

// Whether any source of the audio object plays the round's call.
bool CallPlays() {
    auto& audio = AudioHandler::GetInstance();
    const auto* clip = audio.Clip(Manager()->targetAnimal()->AnimalSFX);
    for (auto* source : audio.audioInSceneInstance->GetComponents<engine::AudioSource>()) {
        if (source->Clip() == clip->clip && source->IsPlaying()) {
            return true;
        }
    }
    return false;
}

struct WrongCase {
    const char* name;
    bool oneTry;
};

// A wrong answer: the cross and a shake; in normal mode the child tries again in the same
// round, in one-try mode the right answer is shown and the next round follows.
TEST(GuessAnimalRoundTest, AWrongAnswerShowsTheCross) {
    for (const WrongCase c : {WrongCase{"normal", false}, WrongCase{"one try", true}}) {
        SCOPED_TRACE(c.name);
        GuessSession play;
        ASSERT_TRUE(play.Open());
        GuessTheAnimalGameManager* manager = Manager();
        manager->setOneTry(c.oneTry);
        GuessTheAnimalButton* wrong = Answer(false);
        GuessTheAnimalButton* right = Answer(true);
        ASSERT_TRUE(wrong && right);
        play.TapAnswer(*wrong);
        EXPECT_TRUE(AnswerShows(*wrong, manager->GetWrongSprite()));
        EXPECT_FALSE(manager->isWon());
        EXPECT_FALSE(AnswersTakeTaps()) << "the check takes a second";
        play.session->Step(3);
        EXPECT_NE(wrong->GetTransform().LocalEulerAngles().z, 0.0f) << "the card shakes";
        if (!c.oneTry) {
            play.session->StepSeconds(1.1);
            EXPECT_TRUE(AnswersTakeTaps());
            EXPECT_EQ(wrong->GetTransform().LocalEulerAngles().z, 0.0f);
            EXPECT_EQ(manager->roundCount(), 1);
            play.TapAnswer(*right);
            EXPECT_TRUE(manager->isWon());
        } else {
            EXPECT_TRUE(AnswerShows(*right, manager->GetCorrectSprite()))
                << "the right answer is shown";
            ASSERT_TRUE(play.WaitForRound());
            EXPECT_EQ(manager->roundCount(), 2);
            EXPECT_EQ(engine::FindObjectOfType<VictoryAnimation>(), nullptr)
                << "no party for a miss";
        }
        EXPECT_TRUE(play.session->Errors().empty()) << play.session->Errors().front();
    }
}

// The first round's call runs like any replay: an answer given while it plays stops the sound
// and the waveform at once, and nothing of the stopped call comes back later.
TEST(GuessAnimalRoundTest, AnAnswerWhileTheFirstCallPlaysStopsItAtOnce) {
    GuessSession play;
    ASSERT_TRUE(play.Open());
    ASSERT_TRUE(play.session->StepUntil([] { return Waveforming() && CallPlays(); }, 120));
    GuessTheAnimalButton* wrong = Answer(false);
    play.TapAnswer(*wrong);
    EXPECT_FALSE(Waveforming());
    EXPECT_FALSE(CallPlays());
    for (int frame = 0; frame < 150; ++frame) {
        play.session->Step();
        ASSERT_FALSE(Waveforming()) << "frame " << frame;
    }
    EXPECT_TRUE(Manager()->GetReplayButton()->IsInteractable());
    EXPECT_TRUE(Manager()->interactable());
}

// While the call plays the line swells with its sound, within its bounds; after it, it rests.
TEST(GuessAnimalRoundTest, TheWaveformMovesWhileTheCallPlays) {
    GuessSession play;
    ASSERT_TRUE(play.Open());
    ASSERT_TRUE(play.session->StepUntil([] { return Waveforming() && CallPlays(); }, 120));
    GuessTheAnimalWaveform* waveform = Manager()->waveform();
    const float floor = waveform->minWidthPercentage();
    float highest = 0.0f;
    for (int frame = 0; Waveforming(); ++frame) {
        ASSERT_LT(frame, 300) << "the call ends";
        play.session->Step();
        for (const auto& key : waveform->widthCurve().Keys()) {
            ASSERT_GE(key.value, floor);
            ASSERT_LE(key.value, 1.0f);
            highest = std::max(highest, key.value);
        }
    }
    EXPECT_GT(highest, floor + 0.01f) << "the line moved with the sound";
    for (const auto& key : waveform->widthCurve().Keys()) {
        EXPECT_EQ(key.value, floor);
    }
    // The replay pill plays the call again, and the line moves again.
    play.session->Tap(Manager()->GetReplayButton()->GetGameObject());
    EXPECT_TRUE(Waveforming());
    EXPECT_TRUE(CallPlays());
}

// A child who does nothing gets the hint after the idle time; it goes after its delay.
TEST(GuessAnimalRoundTest, TheHintShowsWhenTheChildWaits) {
    GuessSession play;
    ASSERT_TRUE(play.Open());
    ASSERT_TRUE(play.session->StepUntil([] { return !Waveforming(); }, 300));
    engine::GameObject* hint = Manager()->hintTimer()->hintObject();
    ASSERT_NE(hint, nullptr);
    play.session->StepSeconds(4.0);
    EXPECT_FALSE(hint->ActiveSelf()) << "not yet";
    ASSERT_TRUE(play.session->StepUntil([hint] { return hint->ActiveSelf(); }, 60 * 10));
    ASSERT_TRUE(play.session->StepUntil([hint] { return !hint->ActiveSelf(); }, 60 * 5));
    // A replay tap starts the wait again.
    ASSERT_TRUE(play.session->StepUntil([hint] { return hint->ActiveSelf(); }, 60 * 12));
    play.session->Tap(Manager()->GetReplayButton()->GetGameObject());
    EXPECT_FALSE(hint->ActiveSelf());
}

// Round after round: four answers of four categories, the lists start empty each time, and
// the animal asked for changes.
TEST(GuessAnimalRoundTest, EveryRoundHasFourCategoriesAndANewAnimal) {
    GuessSession play;
    ASSERT_TRUE(play.Open());
    GuessTheAnimalGameManager* manager = Manager();
    const GuessTheAnimal::AnimalClass* previous = nullptr;
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(manager->roundCount(), round);
        ASSERT_EQ(manager->currentChoices().size(), 4u);
        ASSERT_EQ(Answers().size(), 4u);
        const auto& categories = manager->currentCategories();
        EXPECT_EQ(std::set(categories.begin(), categories.end()).size(), 4u);
        EXPECT_NE(manager->targetAnimal(), previous);
        previous = manager->targetAnimal();
        play.TapAnswer(*Answer(true));
        ASSERT_TRUE(manager->isWon());
        ASSERT_TRUE(play.session->StepUntil(
            [manager, round] { return manager->roundCount() == round + 1; }, 400));
        ASSERT_TRUE(play.WaitForRound());
    }
    EXPECT_TRUE(play.session->Errors().empty()) << play.session->Errors().front();
}

struct MusicCase {
    const char* name;
    float saved;
    float inGame;
};

// The game turns the music down to 0.2, never up: a parent's 0 stays 0. Leaving gives the
// music its saved volume back.
TEST(GuessAnimalRoundTest, TheMusicIsTurnedDownNeverUpAndRestoredOnLeaving) {
    for (const MusicCase c : {MusicCase{"loud", 0.7f, 0.2f}, MusicCase{"muted", 0.0f, 0.0f},
                              MusicCase{"soft", 0.1f, 0.1f}}) {
        SCOPED_TRACE(c.name);
        GuessSession play;
        ASSERT_TRUE(play.session->Ready());
        SaveData_v01::GetInstance().SetBGMVolume(c.saved);
        AudioHandler::GetInstance().SetChannelVolume(EAudioChannel::BGM, c.saved);
        ASSERT_TRUE(play.Open());
        EXPECT_FLOAT_EQ(AudioHandler::GetInstance().GetChannelVolume(EAudioChannel::BGM), c.inGame);
        ASSERT_TRUE(play.session->ReturnWithButton());
        EXPECT_FLOAT_EQ(AudioHandler::GetInstance().GetChannelVolume(EAudioChannel::BGM), c.saved);
    }
}

// A child let loose in the game: no error, no stuck state; the game still wins after it.
TEST(GuessAnimalRoundTest, TheRobotChildLeavesAGameThatStillWins) {
    GuessSession play;
    ASSERT_TRUE(play.Open());
    const engine::Vector2 corner = GameSession::ScreenOf(*GameSession::ReturnButton());
    RobotChild(*play.session, {.seed = 11, .frames = 3000, .spared = {corner, 130.0f}});
    EXPECT_TRUE(play.session->Errors().empty()) << play.session->Errors().front();
    ASSERT_TRUE(play.WaitForRound(30 * 12));
    GuessTheAnimalButton* right = Answer(true);
    ASSERT_NE(right, nullptr);
    play.TapAnswer(*right);
    EXPECT_TRUE(Manager()->isWon());
    EXPECT_TRUE(play.session->ReturnWithButton());
}

} // namespace
} // namespace Pemlo::gametest::guess
