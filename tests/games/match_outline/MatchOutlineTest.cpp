/*
 * Plays the outline game by touch, from the menu's carousel through wins, refused drops, a second
 * finger and random play. The fixture enters the game and waits for a dealt round before each
 * test, and looks for logged errors after it. A sticker and its outline share an index, which is
 * how the helpers pair them up. Tests then drag between screen points and read the outcome from
 * the stickers, the slots and the manager's counters.
 */
#include "app/core/kit/VictoryAnimation.h"
#include "app/games/puzzles/match_outline/ClickManager.h"
#include "app/games/puzzles/match_outline/MatchOutlineManager.h"
#include "app/games/puzzles/match_outline/SlotScript.h"
#include "app/games/puzzles/match_outline/StickerScript.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace Pemlo::gametest {
namespace {

// Writes the screen as <name>.png into $PEMLO_GAME_SHOTS, when set.
using MatchingOutline::MatchOutlineManager;
using MatchingOutline::SlotScript;
using MatchingOutline::StickerScript;

// Usable only once the game's scene is open, as the instance is dereferenced unchecked.
MatchOutlineManager& Manager() {
    return *MatchOutlineManager::GetInstance();
}

// Searches the scene on each call, so after a new deal the caller gets the stickers that are there
// now.
std::vector<StickerScript*> Stickers() {
    return engine::FindObjectsOfType<StickerScript>();
}

// Finds the outline that belongs to a sticker's index, or null if the scene has none.
SlotScript* SlotOf(int index) {
    for (SlotScript* slot : engine::FindObjectsOfType<SlotScript>()) {
        if (slot->index == index) {
            return slot;
        }
    }
    return nullptr;
}

// Filled outlines are passed over, so a refused drop can only be due to the wrong animal and not
// to a taken place.
SlotScript* OtherSlot(int index) {
    for (SlotScript* slot : engine::FindObjectsOfType<SlotScript>()) {
        if (slot->index != index && !slot->isStickerPlaced()) {
            return slot;
        }
    }
    return nullptr;
}

class MatchOutlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.EnterFromCarousel());
        // The manager is read inside the wait, so the scene must have been entered first.
        ASSERT_TRUE(session.StepUntil([] { return Manager().IsRoundReady(); }));
        session.Step(5);
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    void TearDown() override { EXPECT_TRUE(session.Errors().empty()) << session.Errors().front(); }

    // Drags every sticker still in the tray onto its own outline, as a child would.
    void PlaceAll() {
        for (StickerScript* sticker : Stickers()) {
            // Stickers already placed are skipped, which lets this finish a round that was partly
            // played before.
            if (!sticker->canDrag()) {
                continue;
            }
            SlotScript* slot = SlotOf(sticker->index);
            // A fatal failure here leaves only PlaceAll, not the test that called it; the counts
            // checked afterwards show the gap.
            ASSERT_NE(slot, nullptr);
            session.Drag(sticker->GetGameObject(), GameSession::ScreenOf(slot->GetGameObject()));
            session.Step(2);
        }
    }

    GameSession session{EMiniGame::MATCH_OUTLINE};
};

// The child drags each of the six stickers onto its outline: each snaps in, the sixth starts the
// win, and behind the white cover a new draw of six distinct animals is dealt.
TEST_F(MatchOutlineTest, SixStickersOnTheirOutlinesWinAndANewRoundIsDealt) {
    ASSERT_EQ(Stickers().size(), 6u);
    session.Shot("match_outline_dealt");
    const std::vector<int> first = Manager().RandomStickerIndexList();
    // A set drops repeats, so a draw with one animal twice would give 5 here, not 6.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 6u) << "distinct animals";
    PlaceAll();
    EXPECT_EQ(Manager().PlacedStickersAmount(), 6);
    for (StickerScript* sticker : Stickers()) {
        EXPECT_FALSE(sticker->canDrag());
        // Snapping means the sticker sits on the outline's own position, not merely near where the
        // finger let go.
        EXPECT_NEAR(
            (sticker->GetTransform().Position() - SlotOf(sticker->index)->GetTransform().Position())
                .Magnitude(),
            0.0f, 1e-4f);
        EXPECT_NEAR(sticker->GetTransform().LocalScale().x, 1.0f, 1e-4f) << "full outline size";
    }
    ASSERT_TRUE(session.StepUntil([] { return Manager().HasVictoryAnimation(); }, 120));
    session.StepSeconds(0.6);
    session.Shot("match_outline_won");
    // The first deal counts as round 1, so 2 means that the win has led to a new deal.
    ASSERT_TRUE(session.StepUntil([] { return Manager().RoundsStarted() == 2; }, 400));
    // A round can be ready while the cover still hides it, so both are waited for before the new
    // stickers are used.
    ASSERT_TRUE(
        session.StepUntil([] { return Manager().IsRoundReady() && !Manager().IsCovered(); }));
    EXPECT_FALSE(Manager().HasVictoryAnimation());
    EXPECT_EQ(Manager().PlacedStickersAmount(), 0);
    EXPECT_EQ(Stickers().size(), 6u);
    // The second draw is checked for repeats within itself and is not compared with the first.
    const std::vector<int> second = Manager().RandomStickerIndexList();
    EXPECT_EQ(std::set<int>(second.begin(), second.end()).size(), 6u);
    PlaceAll();
    EXPECT_TRUE(session.StepUntil([] { return Manager().HasVictoryAnimation(); }, 120))
        << "the second round wins too";
    EXPECT_TRUE(session.ReturnWithButton());
}

// Where a drop lands decides: its own outline takes it; another animal's outline, the empty
// board and a cancelled touch send it back to its tray place at tray scale.
TEST_F(MatchOutlineTest, OnlyItsOwnFreeOutlineTakesASticker) {
    enum class Where { OwnOutline, OtherOutline, Outside, Cancelled };
    struct Case {
        Where where;
        bool placed;
    };
    // The refusals come first and the right outline last, because a placed sticker can no longer
    // be dragged. One sticker thus serves all four cases, each starting from the tray place the
    // one before sent it back to.
    const Case cases[] = {{Where::OtherOutline, false},
                          {Where::Outside, false},
                          {Where::Cancelled, false},
                          {Where::OwnOutline, true}};
    StickerScript* sticker = Stickers().front();
    const engine::Vector3 start = sticker->GetTransform().Position();
    const float trayScale = sticker->GetTransform().LocalScale().x;
    EXPECT_NEAR(trayScale, 0.8f, 1e-4f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.where));
        const engine::Vector2 from = GameSession::ScreenOf(sticker->GetGameObject());
        switch (c.where) {
        case Where::OwnOutline:
            session.Drag(from, GameSession::ScreenOf(SlotOf(sticker->index)->GetGameObject()));
            break;
        case Where::OtherOutline:
            session.Drag(from, GameSession::ScreenOf(OtherSlot(sticker->index)->GetGameObject()));
            break;
        case Where::Outside:
            session.Drag(from, GameSession::ScreenOf(engine::Vector3(0.0f, -0.9f, 0.0f)));
            break;
        case Where::Cancelled:
            // This drag ends over the right outline, where a normal lift would place the sticker.
            // Only the cancelled phase makes the difference.
            session.Drag(from, GameSession::ScreenOf(SlotOf(sticker->index)->GetGameObject()), 12,
                         0, engine::TouchPhase::Canceled);
            break;
        }
        session.Step(2);
        EXPECT_EQ(SlotOf(sticker->index)->isStickerPlaced(), c.placed);
        EXPECT_EQ(sticker->canDrag(), !c.placed);
        if (!c.placed) {
            // A refused sticker must return to the place and the 0.8 scale noted before the first
            // case, so small shifts cannot add up over the cases.
            EXPECT_NEAR((sticker->GetTransform().Position() - start).Magnitude(), 0.0f, 1e-4f);
            EXPECT_NEAR(sticker->GetTransform().LocalScale().x, trayScale, 1e-4f);
        }
    }
    // Four drops, one accepted: the refused ones must not have been counted.
    EXPECT_EQ(Manager().PlacedStickersAmount(), 1);
    // A placed sticker stays where it is.
    session.Drag(GameSession::ScreenOf(sticker->GetGameObject()),
                 GameSession::ScreenOf(engine::Vector3(0.0f, -0.9f, 0.0f)));
    session.Step(2);
    EXPECT_TRUE(SlotOf(sticker->index)->isStickerPlaced());
    EXPECT_EQ(Manager().PlacedStickersAmount(), 1);
}

// A second finger that lands while a sticker is being dragged takes nothing from the drag.
TEST_F(MatchOutlineTest, ASecondFingerNeverStealsTheDrag) {
    std::vector<StickerScript*> stickers = Stickers();
    StickerScript* first = stickers[0];
    StickerScript* second = stickers[1];
    const engine::Vector3 secondStart = second->GetTransform().Position();
    const engine::Vector2 target = GameSession::ScreenOf(SlotOf(first->index)->GetGameObject());
    // The touches are injected by hand because two fingers have to overlap, which one drag after
    // another cannot do.
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0,
                               GameSession::ScreenOf(first->GetGameObject()));
    session.Step(2);
    engine::Input::InjectTouch(engine::TouchPhase::Began, 1,
                               GameSession::ScreenOf(second->GetGameObject()));
    session.Step(2);
    // Both fingers head for the first sticker's outline, so a second sticker that had followed
    // finger 1 would be found away from its start.
    engine::Input::InjectTouch(engine::TouchPhase::Moved, 1, target);
    engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, target);
    session.Step(2);
    // Finger 1 lifts first, and its lift must not end the drag that finger 0 holds.
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 1, target);
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, target);
    session.Step(3);
    EXPECT_TRUE(SlotOf(first->index)->isStickerPlaced());
    EXPECT_NEAR((second->GetTransform().Position() - secondStart).Magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(second->canDrag());
}

// The robot child in the game, its return button spared: no error, and the round still wins
// when played after it.
TEST_F(MatchOutlineTest, TheRobotChildLeavesAGameThatStillWins) {
    const engine::Vector2 corner = GameSession::ScreenOf(*GameSession::ReturnButton());
    RobotChild(session, {.seed = 13, .frames = 2000, .spared = {corner, 120.0f}});
    // The robot may have stopped in the middle of a win or behind the cover, so all three
    // conditions must hold before the round is played.
    ASSERT_TRUE(session.StepUntil(
        [] {
            return Manager().IsRoundReady() && !Manager().IsCovered() &&
                   !Manager().HasVictoryAnimation();
        },
        600));
    session.Step(3);
    EXPECT_FALSE(MatchingOutline::ClickManager::GetInstance()->IsDragging());
    // Read after the robot has finished, since it may have won rounds itself; the check is for one
    // more than this, not for a fixed number.
    const int rounds = Manager().RoundsStarted();
    PlaceAll();
    // The count rises only with the next deal, so this covers the whole way from the last sticker
    // through the win to a new round.
    EXPECT_TRUE(
        session.StepUntil([rounds] { return Manager().RoundsStarted() == rounds + 1; }, 600));
    EXPECT_TRUE(session.ReturnWithButton());
}

} // namespace
} // namespace Pemlo::gametest
