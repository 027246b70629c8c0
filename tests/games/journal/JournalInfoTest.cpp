// An animal's page as the child uses it: the levers, two fingers, the sound and the clip, the
// texts in each language, and a robot child on both screens.

#include "engine/input/Input.h"
#include "tests/games/journal/JournalPlay.h"

#include <gtest/gtest.h>

namespace Pemlo::gametest::journal {
namespace {

using engine::TouchPhase;

// Steps the session after every event, so the game has handled one phase before the next is
// injected. The finger id tells two touches held at once apart.
void Press(GameSession& session, int finger, engine::Vector2 at, TouchPhase phase) {
    engine::Input::InjectTouch(phase, finger, at);
    session.Step();
}

// Moves a held finger in steps of a few pixels, a frame each.
void MoveTo(GameSession& session, int finger, engine::Vector2& at, engine::Vector2 to) {
    // Each step covers the remaining distance divided by the remaining steps. A pull of 75 pixels
    // goes 75/10 = 7.5, then 67.5/9 = 7.5, and so on. The last divisor is 1, so the finger lands
    // exactly on the target whatever rounding came before.
    for (int k = 0; k < 10; ++k) {
        at = {at.x + (to.x - at.x) / static_cast<float>(10 - k),
              at.y + (to.y - at.y) / static_cast<float>(10 - k)};
        // The caller's own point is moved along, so a later MoveTo or lift carries on from where
        // the finger really is.
        Press(session, finger, at, TouchPhase::Moved);
    }
    // The finger stays down for these frames, so checks after a move see a lever that is held
    // still, not one in motion.
    session.Step(3);
}

// Every test starts with its own session, already on an animal's page. A fatal failure in SetUp
// keeps the test body from running, so the bodies can use the info screen at once.
class JournalInfoTest : public ::testing::Test {
protected:
    // The pixel distances and the centre points used in the tests are meant for this screen size;
    // another size calls for new ones.
    GameSession session{EMiniGame::ANIMAL_DIARY, {.width = 640, .height = 360}};

    void SetUp() override {
        ASSERT_TRUE(OpenJournal(session));
        ASSERT_TRUE(OpenInfo(session));
    }
    // Reads where the lever is now, so a call made after a pull gives its settled place. The
    // object must exist, as the result of Find is dereferenced.
    engine::Vector2 LeverAt(bool right) {
        return GameSession::ScreenOf(*Find(right ? "LeverRight" : "LeverLeft"));
    }
};

// Follows one pull through its stages: held past the mark, brought back under it while still held,
// then let go. The page index may change only at the first stage.
TEST_F(JournalInfoTest, ALeverPulledPastItsMarkTurnsOnePageAndSettlesItBackUnderIt) {
    AnimalJournalCarousel* pages = Manager().CurrentInfoCarousel();
    ASSERT_NE(pages, nullptr);
    AnimalJournalSlider* lever = Manager().RightSlider();
    const int start = pages->GetCurrentIndex();
    engine::Vector2 at = LeverAt(true);
    // MoveTo changes the point it is given, so the resting place is kept apart to measure both
    // pulls from.
    const engine::Vector2 rest = at;
    Press(session, 0, at, TouchPhase::Began);
    EXPECT_TRUE(lever->GetOnDrag());
    EXPECT_FALSE(pages->GetPageReturn());
    MoveTo(session, 0, at, {rest.x - 75.0f, rest.y});
    // The lever is held past its mark for ten more frames, yet the index must be one on, not
    // several: holding does not keep turning pages.
    session.Step(10);
    EXPECT_TRUE(lever->EventTriggered());
    EXPECT_EQ(pages->GetCurrentIndex(), start + 1);
    EXPECT_FALSE(pages->PageComplete());
    // Five pixels from rest is back under the mark. The trigger clears and the page completes with
    // the finger still down, before any lift.
    MoveTo(session, 0, at, {rest.x - 5.0f, rest.y});
    EXPECT_FALSE(lever->EventTriggered());
    EXPECT_TRUE(pages->PageComplete());
    Press(session, 0, at, TouchPhase::Ended);
    session.Step(60);
    EXPECT_FALSE(lever->GetOnDrag());
    EXPECT_TRUE(pages->GetPageReturn());
    EXPECT_EQ(pages->GetCurrentIndex(), start + 1);
    // The manager keeps its own target index, which has to agree with the carousel's once the turn
    // is over.
    EXPECT_EQ(Manager().TargetInfoIndex(), start + 1);

    // Past the mark and let go: the lever springs back and the pages settle, one page on.
    at = LeverAt(false);
    const engine::Vector2 left = at;
    Press(session, 1, at, TouchPhase::Began);
    // The left lever is pulled the other way, to the right, and takes the pages from start + 1
    // back to start.
    MoveTo(session, 1, at, {left.x + 75.0f, left.y});
    Press(session, 1, at, TouchPhase::Ended);
    session.Step(90);
    EXPECT_FALSE(Manager().LeftSlider()->EventTriggered());
    EXPECT_TRUE(pages->PageComplete());
    EXPECT_EQ(pages->GetCurrentIndex(), start);
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
}

// Finger 0 owns the right lever from its touch until it ends, and finger 1 gets nothing from the
// left one in between.
TEST_F(JournalInfoTest, WithOneLeverHeldTheOtherDoesNotMoveAndBothFingersEndCleanly) {
    engine::Vector2 right = LeverAt(true);
    const engine::Vector2 left = LeverAt(false);
    Press(session, 0, right, TouchPhase::Began);
    Press(session, 1, left, TouchPhase::Began);
    EXPECT_TRUE(Manager().RightSlider()->GetOnDrag());
    EXPECT_FALSE(Manager().LeftSlider()->GetOnDrag());
    // The second finger's lift does not free the first finger's lever.
    Press(session, 1, left, TouchPhase::Ended);
    EXPECT_TRUE(Manager().RightSlider()->GetOnDrag());
    // A cancelled touch has to free the lever just as a lift does.
    Press(session, 0, right, TouchPhase::Canceled);
    EXPECT_FALSE(Manager().RightSlider()->GetOnDrag());
    // No finger may stay tracked once both touches are over, including the one that never got a
    // lever.
    EXPECT_EQ(
        Find("AnimalJournalManager")->GetComponent<AnimalJournalClickManager>()->TrackedCount(), 0);
}

TEST_F(JournalInfoTest, ALeverHeldThroughTheWayBackToTheSelectionIsLetGo) {
    // This carousel is looked at again after the return to the selection, to see that it was
    // released and not left mid-pull.
    AnimalJournalCarousel* pages = Manager().CurrentInfoCarousel();
    engine::Vector2 at = LeverAt(true);
    Press(session, 0, at, TouchPhase::Began);
    ASSERT_TRUE(Manager().RightSlider()->GetOnDrag());
    session.Tap(GameSession::ScreenOf(Manager().ReturnToSelectionButton()->GetGameObject()), 1);
    ASSERT_TRUE(session.StepUntil(
        [] { return !Manager().OnInfoScreen() && !Manager().InTransition(); }, 600));
    // The lift arrives only now, when the info screen has already gone, and must not take up the
    // drag again.
    Press(session, 0, at, TouchPhase::Ended);
    EXPECT_FALSE(Manager().RightSlider()->GetOnDrag());
    EXPECT_TRUE(pages->GetPageReturn());
    // The page still turns by hand on the next visit.
    ASSERT_TRUE(OpenInfo(session));
    const int before = Manager().CurrentInfoCarousel()->GetCurrentIndex();
    const engine::Vector2 centre{320.0f, 200.0f};
    // The finger goes from x = 320 to x = 60, so the drag stays within the 640 pixel width.
    session.Drag(centre, {centre.x - 260.0f, centre.y}, 20);
    session.Step(30);
    EXPECT_NE(Manager().CurrentInfoCarousel()->GetCurrentIndex(), before);
}

TEST_F(JournalInfoTest, TheSoundButtonPlaysOnceAtATimeAndAPageTurnStopsIt) {
    AnimalJournalInfoTable* page = Manager().CurrentInfoTable();
    ASSERT_NE(page, nullptr);
    session.Tap(page->SoundButton()->GetGameObject());
    session.Step(2);
    EXPECT_TRUE(Manager().GetAudioPlaying());
    // While the call plays its button is disabled, which is what keeps a second tap from starting
    // it again.
    EXPECT_FALSE(page->SoundButton()->Interactable());
    EXPECT_TRUE(page->IsShaking());
    ASSERT_TRUE(session.StepUntil([] { return !Manager().GetAudioPlaying(); }, 400));
    EXPECT_TRUE(page->SoundButton()->Interactable());
    EXPECT_FALSE(page->IsShaking());
    // Again, and the page is turned while it plays.
    session.Tap(page->SoundButton()->GetGameObject());
    session.Step(2);
    // Fatal on purpose: if the sound had not started, finding it silent after the drag would prove
    // nothing.
    ASSERT_TRUE(Manager().GetAudioPlaying());
    const engine::Vector2 centre{320.0f, 200.0f};
    session.Drag(centre, {centre.x + 260.0f, centre.y}, 20);
    session.Step(5);
    EXPECT_FALSE(Manager().GetAudioPlaying());
    // The pointer still names the table where the sound began, so its button and its shaking are
    // checked there, not on the page now shown.
    EXPECT_TRUE(page->SoundButton()->Interactable());
    EXPECT_FALSE(page->IsShaking());
}

TEST_F(JournalInfoTest, TheClipPlaysPausesBeforeItsEndAndShowsThePictureWhenItEnds) {
    AnimalJournalInfoTable* page = Manager().CurrentInfoTable();
    ASSERT_NE(page, nullptr);
    // The object to tap is the parent of the still picture, and the picture itself is switched off
    // while the clip runs.
    engine::GameObject& video =
        page->Picture()->GetGameObject().GetTransform().Parent()->GetGameObject();
    session.Tap(video);
    session.Step(3);
    EXPECT_TRUE(Manager().GetVideoPlaying());
    EXPECT_FALSE(page->Picture()->Enabled());
    EXPECT_FALSE(page->ReplayButton()->GetGameObject().ActiveSelf());
    // The second tap pauses. The picture and the replay button both stay hidden, which tells a
    // pause from an ended clip.
    session.Tap(video);
    session.Step(3);
    EXPECT_FALSE(Manager().GetVideoPlaying());
    EXPECT_FALSE(page->ReplayButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(page->Picture()->Enabled());
    session.Tap(video);
    ASSERT_TRUE(
        session.StepUntil([&] { return page->ReplayButton()->GetGameObject().ActiveSelf(); }, 400));
    EXPECT_TRUE(page->Picture()->Enabled());
    // The ratio shows that the replay button came from the clip running out and not from the pause
    // before it.
    EXPECT_GE(Manager().GetVideoCompletionRatio(), 0.95f);
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
}

// The language is given when a session is built, so each case gets a session of its own, which
// ends before the next one begins.
TEST(JournalLanguageTest, AnAnimalsPageSpeaksEachLanguage) {
    struct Case {
        const char* language;
        const char* name;
        const char* facts;
        const char* habitat;
    };
    const Case cases[] = {
        {"English", "Gorilla", "Gorillas are the biggest apes.\nThey eat leaves and fruit.",
         "Rainforests of Africa"},
        {"Spanish", "Gorila", "Los gorilas son los simios más grandes.\nComen hojas y frutas.",
         "Selvas de África"},
        {"Indonesian", "Gorila", "Gorila adalah kera terbesar.\nMereka makan daun dan buah.",
         "Hutan hujan Afrika"},
        {"Portuguese", "Gorila", "Os gorilas são os maiores macacos.\nEles comem folhas e frutas.",
         "Florestas da África"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        GameSession session(EMiniGame::ANIMAL_DIARY,
                            {.width = 640, .height = 360, .language = c.language});
        ASSERT_TRUE(OpenJournal(session));
        ASSERT_TRUE(OpenInfo(session));
        AnimalJournalInfoTable* page = Manager().CurrentInfoTable();
        ASSERT_NE(page, nullptr);
        // The name in the animal's data stays English in every language; only the shown texts
        // change. In the Spanish case the data says "Gorilla" and the label "Gorila".
        EXPECT_EQ(page->GetAnimalInfo().AnimalName, "Gorilla");
        EXPECT_EQ(page->NameText()->GetText(), c.name);
        EXPECT_EQ(page->InfoText()->GetText(), c.facts);
        EXPECT_EQ(page->HabitatText()->GetText(), c.habitat);
        EXPECT_NE(page->GetAnimalInfo().AnimalClip, nullptr);
        EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    }
}

TEST(JournalRobotTest, ARobotChildOnBothScreensBreaksNothingAndTheJournalStillWorks) {
    GameSession session(EMiniGame::ANIMAL_DIARY, {.width = 640, .height = 360, .seed = 5});
    ASSERT_TRUE(OpenJournal(session));
    // The robot keeps out of a circle of 40 pixels round the return button, so it cannot leave the
    // journal by chance.
    const SparedCircle spared{GameSession::ScreenOf(*GameSession::ReturnButton()), 40.0f};
    RobotChild(session, {.seed = 7, .frames = 1500, .spared = spared});
    ASSERT_TRUE(session.StepUntil([] { return !Manager().InTransition(); }, 600));
    // The robot may have opened an animal's page by itself, so the start button is tapped only if
    // the selection is showing. The wait above makes that answer a settled one.
    if (!Manager().OnInfoScreen()) {
        ASSERT_TRUE(OpenInfo(session));
    }
    const SparedCircle home{
        GameSession::ScreenOf(Manager().ReturnToSelectionButton()->GetGameObject()), 40.0f};
    RobotChild(session, {.seed = 8, .frames = 1500, .spared = home});
    ASSERT_TRUE(session.StepUntil([] { return !Manager().InTransition(); }, 600));
    // Lifts finger 0 in case the robot's last touch was still down; otherwise a lever could
    // rightly still be held below.
    engine::Input::InjectTouch(TouchPhase::Ended, 0, {1, 1});
    session.Step(30);
    EXPECT_FALSE(Manager().LeftSlider()->GetOnDrag());
    EXPECT_FALSE(Manager().RightSlider()->GetOnDrag());
    ASSERT_TRUE(BackToSelection(session));
    ASSERT_TRUE(OpenInfo(session));
    ASSERT_TRUE(BackToSelection(session));
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    EXPECT_TRUE(session.ReturnWithButton());
}

} // namespace
} // namespace Pemlo::gametest::journal
