#include "app/core/kit/VictoryAnimation.h"
#include "app/core/save/SaveData_v01.h"
#include "app/games/puzzles/matchup/ButtonSelectPairingType.h"
#include "app/games/puzzles/matchup/PairingGameClickManager.h"
#include "app/games/puzzles/matchup/PairingGameManager.h"
#include "app/games/puzzles/matchup/PairingGameMusicManager.h"
#include "app/games/puzzles/matchup/PairingObjectScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/AudioHandler.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

namespace Pemlo::gametest {
namespace {

using PairingGame::ButtonSelectPairingType;
using PairingGame::EPairingType;
using PairingGame::PairingGameClickManager;
using PairingGame::PairingGameManager;
using PairingGame::PairingGameMusicManager;
using PairingGame::PairingObjectScript;

// Writes the screen as <name>.png into $PEMLO_GAME_SHOTS, when set.
PairingGameManager& Manager() {
    return *PairingGameManager::GetInstance();
}
PairingGameClickManager& Clicks() {
    return *PairingGameClickManager::GetInstance();
}

std::vector<PairingObjectScript*> Pieces(bool left) {
    std::vector<PairingObjectScript*> out;
    for (auto* piece : engine::FindObjectsOfType<PairingObjectScript>()) {
        if (piece->onLeftSide() == left && !piece->GetGameObject().IsDestroyPending()) {
            out.push_back(piece);
        }
    }
    return out;
}

PairingObjectScript* PartnerOf(const PairingObjectScript& piece) {
    for (auto* other : Pieces(!piece.onLeftSide())) {
        if (other->index == piece.index) {
            return other;
        }
    }
    return nullptr;
}

PairingObjectScript* WrongPartnerOf(const PairingObjectScript& piece) {
    for (auto* other : Pieces(!piece.onLeftSide())) {
        if (other->index != piece.index) {
            return other;
        }
    }
    return nullptr;
}

engine::Vector2 At(const PairingObjectScript& piece) {
    return GameSession::ScreenOf(piece.GetTransform().Position());
}

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

class MatchupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.EnterFromCarousel());
        session.StepSeconds(0.5);
    }
    void TearDown() override { EXPECT_TRUE(session.Errors().empty()) << session.Errors().front(); }

    ButtonSelectPairingType* TypeButton(EPairingType type) {
        for (auto* button : engine::FindObjectsOfType<ButtonSelectPairingType>()) {
            if (button->pairingType() == type) {
                return button;
            }
        }
        return nullptr;
    }

    // Taps the type's button on the selection screen and waits for the first round.
    void Choose(EPairingType type) {
        ButtonSelectPairingType* button = TypeButton(type);
        ASSERT_NE(button, nullptr);
        session.Tap(button->GetGameObject());
        ASSERT_TRUE(session.StepUntil([] { return Manager().IsRoundPlayable(); }));
    }

    // A finger pressed at `from`, moved in `steps` frames to `to`, then lifted (or `end`).
    void Line(engine::Vector2 from, engine::Vector2 to, int steps = 16,
              engine::TouchPhase end = engine::TouchPhase::Ended, int finger = 0) {
        session.Drag(from, to, steps, finger, end);
    }

    void Link(PairingObjectScript& from) {
        PairingObjectScript* partner = PartnerOf(from);
        ASSERT_NE(partner, nullptr);
        Line(At(from), At(*partner));
        EXPECT_TRUE(from.isMatched()) << "the line from pair " << from.index << " linked";
    }

    // Links every pair of the round, left to right, and waits for the win display.
    void WinRound() {
        const int pairs = Manager().pairsSpawnAmount;
        ASSERT_EQ(static_cast<int>(Pieces(true).size()), pairs);
        for (auto* left : Pieces(true)) {
            if (!left->isMatched()) {
                Link(*left);
            }
        }
        ASSERT_TRUE(session.StepUntil([] { return Manager().victoryAnimation() != nullptr; }, 2400))
            << "the travellers arrived and the win display came";
    }

    void NextRound() {
        ASSERT_TRUE(session.StepUntil(
            [] { return Manager().victoryAnimation() == nullptr && Manager().IsRoundPlayable(); },
            1200));
    }

    // Waits until no line is drawn or rolling back.
    void Settle() {
        ASSERT_TRUE(session.StepUntil(
            [] { return Clicks().runningRetractions() == 0 && !Clicks().IsDrawing(); }, 300));
        session.Step(2);
    }

    // Plays the first round of the type and answers the two left pieces of the second.
    std::vector<PairingObjectScript*> TwoPairRound(EPairingType type) {
        Choose(type);
        WinRound();
        NextRound();
        std::vector<PairingObjectScript*> lefts = Pieces(true);
        EXPECT_EQ(lefts.size(), 2u);
        EXPECT_EQ(Manager().pairsSpawnAmount, 2);
        return lefts;
    }

    void PressBack() {
        engine::GameObject* back = Manager().backToSelectionButton();
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->ActiveInHierarchy());
        session.Tap(*back);
        session.Step(3);
    }

    GameSession session{EMiniGame::ANIMAL_MATCHUP};
};

// The game as a child plays it, for every pairing type: pick the type, draw a line from each
// animal to its partner, watch them travel, the win display comes and the next round has more
// pairs; the back button leads to the selection screen and the return button to the menu.
TEST_F(MatchupTest, EachPairingTypeIsPlayedToItsWinAndTheNextRoundHasMorePairs) {
    std::vector<int> backgrounds; // of every round, in order
    for (const EPairingType type :
         {EPairingType::BABYPARENTS, EPairingType::ANIMALFOOD, EPairingType::ANIMALHABITAT}) {
        SCOPED_TRACE(static_cast<int>(type));
        session.Shot("selection");
        Choose(type);
        EXPECT_EQ(Manager().pairsSpawnAmount, 1);
        backgrounds.push_back(Manager().randomizeBGIndexList().back());
        WinRound();
        VictoryAnimation* victory = Manager().victoryAnimation();
        ASSERT_NE(victory, nullptr);
        EXPECT_TRUE(victory->animator()->GetBool("Victory"));
        EXPECT_EQ(Manager().pairsCompletedCount(), 1);
        NextRound();
        EXPECT_EQ(Manager().pairsSpawnAmount, 2);
        session.Shot("round2_" + std::to_string(static_cast<int>(type)));
        backgrounds.push_back(Manager().randomizeBGIndexList().back());
        WinRound();
        session.Shot("victory_" + std::to_string(static_cast<int>(type)));
        NextRound();
        EXPECT_EQ(Manager().pairsSpawnAmount, 2);
        backgrounds.push_back(Manager().randomizeBGIndexList().back());
        PressBack();
        EXPECT_EQ(Manager().selectedPairingType(), EPairingType::NONE);
        EXPECT_TRUE(Pieces(true).empty() && Pieces(false).empty());
        ASSERT_NE(TypeButton(EPairingType::ANIMALFOOD), nullptr);
        EXPECT_TRUE(TypeButton(EPairingType::ANIMALFOOD)->GetGameObject().ActiveInHierarchy());
    }
    // Four backgrounds: none shows again while it is one of the last two shown.
    for (std::size_t i = 2; i < backgrounds.size(); ++i) {
        EXPECT_NE(backgrounds[i], backgrounds[i - 1]);
        EXPECT_NE(backgrounds[i], backgrounds[i - 2]);
    }
    ASSERT_TRUE(session.ReturnWithButton());
}

// A linked line stays with its material; the pair objects stay clicked and matched.
TEST_F(MatchupTest, ALineDrawnToThePartnerStaysAndPlaysNotesOnTheWay) {
    Choose(EPairingType::BABYPARENTS);
    PairingObjectScript* left = Pieces(true).front();
    PairingObjectScript* right = PartnerOf(*left);
    ASSERT_NE(right, nullptr);
    ASSERT_FALSE(left->musicalNotes().empty()) << "an instrument was given to the pair";
    EXPECT_EQ(left->musicalNotes(), right->musicalNotes());
    // Drawn from the right partner this time: either way links.
    Line(At(*right), At(*left), 20);
    EXPECT_TRUE(left->isMatched() && right->isMatched());
    EXPECT_TRUE(left->isClicked() && right->isClicked());
    EXPECT_GE(right->notePoints().size(), 4u) << "a note every fourth point of a 22-point line";
    ASSERT_TRUE(right->lineRenderer()->Enabled());
    EXPECT_EQ(Clicks().generatedMatsIndexList().size(), 1u);
}

// The ways a line does not link, each rolling back to nothing: to a wrong piece, lifted in the
// middle of the field, cancelled by the system, and a tap lifted on the piece right after a
// linking line (whose last query hit the partner).
TEST_F(MatchupTest, LinesThatDoNotLinkRollBack) {
    std::vector<PairingObjectScript*> lefts = TwoPairRound(EPairingType::ANIMALFOOD);
    ASSERT_EQ(lefts.size(), 2u);
    PairingObjectScript& first = *lefts[0];
    PairingObjectScript& second = *lefts[1];

    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const std::vector<Case> cases = {
        {"to a wrong piece", [&] { Line(At(first), At(*WrongPartnerOf(first))); }},
        {"lifted in the middle",
         [&] { Line(At(first), Lerp(At(first), At(*PartnerOf(first)), 0.5f)); }},
        {"cancelled",
         [&] {
             Line(At(first), Lerp(At(first), At(*PartnerOf(first)), 0.7f), 16,
                  engine::TouchPhase::Canceled);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.draw();
        Settle();
        EXPECT_FALSE(first.isClicked());
        EXPECT_FALSE(first.isMatched());
        EXPECT_FALSE(first.lineRenderer()->Enabled()) << "the line is gone";
        EXPECT_EQ(first.GetTransform().ChildCount(), 1u) << "only the picture: the dots are gone";
        EXPECT_TRUE(Clicks().generatedMatsIndexList().empty()) << "the material is free again";
        for (auto* right : Pieces(false)) {
            EXPECT_FALSE(right->isClicked());
        }
    }

    // A tap lifted on a piece right after a linking line.
    Link(first);
    session.Tap(At(second));
    Settle();
    EXPECT_FALSE(second.isClicked()) << "the tap's line rolled back";
    EXPECT_EQ(Clicks().generatedMatsIndexList().size(), 1u) << "only the linked line holds one";
    // And the round still wins.
    WinRound();
}

// Two fingers: the second never starts a line of its own nor takes over the first one's.
TEST_F(MatchupTest, ASecondFingerNeitherStartsALineNorStealsTheFirst) {
    std::vector<PairingObjectScript*> lefts = TwoPairRound(EPairingType::ANIMALHABITAT);
    ASSERT_EQ(lefts.size(), 2u);
    PairingObjectScript& a = *lefts[0];
    PairingObjectScript& b = *lefts[1];
    const engine::Vector2 aFrom = At(a), aTo = At(*PartnerOf(a));
    const engine::Vector2 bFrom = At(b), bTo = At(*PartnerOf(b));

    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, aFrom);
    session.Step();
    engine::Input::InjectTouch(engine::TouchPhase::Began, 1, bFrom);
    session.Step();
    constexpr int kSteps = 16;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 1, Lerp(bFrom, bTo, t));
        if (i <= kSteps / 2) {
            engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, Lerp(aFrom, aTo, t * 0.5f));
        }
        session.Step();
    }
    EXPECT_FALSE(b.isClicked()) << "the second finger started nothing";
    // The first finger lifts mid-way: its line rolls back; the second finger still drives none.
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, Lerp(aFrom, aTo, 0.5f));
    session.Step();
    engine::Input::InjectTouch(engine::TouchPhase::Moved, 1, bTo);
    session.Step();
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 1, bTo);
    Settle();
    EXPECT_FALSE(a.isClicked() || a.isMatched());
    EXPECT_FALSE(b.isClicked() || b.isMatched());

    // Two fingers drawing two lines one after the other, each lifted before the next begins.
    Link(a);
    Link(b);
    EXPECT_TRUE(session.StepUntil([] { return Manager().victoryAnimation() != nullptr; }, 2400));
}

// The round's counters go with it: after going back mid-round, the next choice starts at one
// pair again and that single pair wins.
TEST_F(MatchupTest, GoingBackResetsTheRoundSoTheNextRoundCanBeWon) {
    Choose(EPairingType::BABYPARENTS);
    WinRound();
    NextRound();
    Link(*Pieces(true).front());
    EXPECT_EQ(Manager().matchedPairsAmount(), 1);
    PressBack();
    EXPECT_EQ(Manager().matchedPairsAmount(), 0);
    EXPECT_EQ(Manager().pairsReachedDestination(), 0);
    EXPECT_EQ(Manager().pairsCompletedCount(), 0);
    Choose(EPairingType::BABYPARENTS);
    EXPECT_EQ(Manager().pairsSpawnAmount, 1);
    WinRound();
}

// Tapping a type twice before the selection screen goes deals one round, not two.
TEST_F(MatchupTest, ASecondTapOnATypeDealsOneRound) {
    ButtonSelectPairingType* button = TypeButton(EPairingType::ANIMALFOOD);
    ASSERT_NE(button, nullptr);
    const engine::Vector2 at = GameSession::ScreenOf(button->GetGameObject());
    engine::Input::InjectTap(0, at);
    session.Step(3);
    engine::Input::InjectTap(0, at);
    session.Step(3);
    ASSERT_TRUE(session.StepUntil([] { return Manager().IsRoundPlayable(); }));
    session.StepSeconds(1.0);
    EXPECT_EQ(Pieces(true).size(), 1u);
    EXPECT_EQ(Pieces(false).size(), 1u);
    WinRound();
}

// At the end of a round each left piece travels its own line to its partner (drawn either way),
// leaving its silhouette behind; the travel ends on the partner.
TEST_F(MatchupTest, TheTravelEndsOnThePartnerWhicheverWayTheLineWasDrawn) {
    std::vector<PairingObjectScript*> lefts = TwoPairRound(EPairingType::BABYPARENTS);
    ASSERT_EQ(lefts.size(), 2u);
    PairingObjectScript& forward = *lefts[0];
    PairingObjectScript& backward = *lefts[1];
    PairingObjectScript* forwardPartner = PartnerOf(forward);
    PairingObjectScript* backwardPartner = PartnerOf(backward);
    Line(At(forward), At(*forwardPartner), 24);
    session.Shot("one_linked");
    Line(At(*backwardPartner), At(backward), 12);
    ASSERT_TRUE(forward.isMatched() && backward.isMatched());
    session.Step();
    session.Shot("travel_start");
    EXPECT_TRUE(forward.isTravelling() && backward.isTravelling());
    int silhouettes = 0;
    for (auto* sprite : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
        silhouettes += sprite->GetGameObject().Name().starts_with("Silhouette_") ? 1 : 0;
    }
    EXPECT_EQ(silhouettes, 2) << "each traveller left its silhouette where it stood";
    const int longest = Clicks().highestLinePointsCount;
    EXPECT_EQ(longest, std::max(forward.linePoints().size(), backward.linePoints().size()));
    // About longest / 20 * 2.5 s (in floating point: 26 points are 3.25 s), the same for both.
    const double began = engine::Time::TimeSinceStart();
    ASSERT_TRUE(session.StepUntil(
        [&] { return !forward.isTravelling() && !backward.isTravelling(); }, 1200));
    EXPECT_NEAR(engine::Time::TimeSinceStart() - began, longest / 20.0 * 2.5, 0.25);
    for (auto [piece, partner] :
         {std::pair{&forward, forwardPartner}, {&backward, backwardPartner}}) {
        const engine::Vector3 end = piece->GetTransform().Position();
        const engine::Vector3 goal = partner->GetTransform().Position();
        EXPECT_NEAR(end.x, goal.x, 1e-3f);
        EXPECT_NEAR(end.y, goal.y, 1e-3f);
    }
    EXPECT_TRUE(session.StepUntil([] { return Manager().victoryAnimation() != nullptr; }, 120));
}

// The music is turned down while a type is played and back up at the selection screen.
TEST_F(MatchupTest, MusicIsTurnedDownWhileATypeIsPlayed) {
    auto& audio = Kavri::AudioManager::AudioHandler::GetInstance();
    const float saved = SaveData_v01::GetInstance().bgmVolume();
    Choose(EPairingType::BABYPARENTS);
    EXPECT_FLOAT_EQ(audio.GetChannelVolume(Kavri::AudioManager::EAudioChannel::BGM),
                    std::min(saved, 0.2f));
    PressBack();
    EXPECT_FLOAT_EQ(audio.GetChannelVolume(Kavri::AudioManager::EAudioChannel::BGM), saved);
}

// The robot child in every pairing type: no error, nothing stuck: the round still wins after
// it, and the way back to the menu works.
TEST_F(MatchupTest, TheRobotChildLeavesEveryTypeWinnable) {
    const engine::Vector2 corner = GameSession::ScreenOf(*GameSession::ReturnButton());
    int seed = 11;
    for (const EPairingType type :
         {EPairingType::BABYPARENTS, EPairingType::ANIMALFOOD, EPairingType::ANIMALHABITAT}) {
        SCOPED_TRACE(static_cast<int>(type));
        Choose(type);
        RobotChild(session, {.seed = static_cast<std::uint32_t>(seed++),
                             .frames = 2000,
                             .spared = {corner, 160.0f}});
        ASSERT_EQ(Manager().selectedPairingType(), type);
        // Whatever the robot left, the game deals again and a child can win.
        ASSERT_TRUE(session.StepUntil([] { return Manager().IsRoundPlayable(); }, 1200));
        Settle();
        WinRound();
        NextRound();
        PressBack();
    }
    ASSERT_TRUE(session.ReturnWithButton());
}

// On a screen narrower than 16:9 the banners are stretched to a y scale of 1.3; at 16:9 not.
TEST(MatchupScreenTest, BannersStretchOnANarrowScreen) {
    for (const auto& [width, height, scale] : {std::tuple{720, 540, 1.3f}, {960, 540, 1.0f}}) {
        GameSession session(EMiniGame::ANIMAL_MATCHUP, {.width = width, .height = height});
        ASSERT_TRUE(session.EnterFromCarousel());
        session.StepSeconds(0.5);
        auto buttons = engine::FindObjectsOfType<ButtonSelectPairingType>();
        ASSERT_FALSE(buttons.empty());
        session.Tap(buttons.front()->GetGameObject());
        ASSERT_TRUE(session.StepUntil([] { return Manager().IsRoundPlayable(); }));
        int banners = 0;
        for (auto* sprite : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
            if (sprite->GetGameObject().Name().starts_with("Banner")) {
                ++banners;
                EXPECT_FLOAT_EQ(sprite->GetTransform().LocalScale().y, scale)
                    << width << "x" << height;
            }
        }
        EXPECT_EQ(banners, 2);
        EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    }
}

} // namespace
} // namespace Pemlo::gametest
