/*
 * Feeds TouchTracker and ButtonTracker queued events and checks the per-frame state they produce.
 * Events go in through Queue and take effect at the next BeginFrame, after which the touch list or
 * button state is read. Most touch behaviour is written as a table of scripts, whose expected
 * touch lists are compared as short strings. Separate tests cover movement deltas, canceling, a
 * flood of events and mouse-style buttons.
 */
#include "engine/input/TouchTracker.h"
#include "engine/input/ButtonTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// One frame of a script: the events that arrive before it, and what the touch list must say.
struct ScriptFrame {
    // May be empty: the frame then shows how touches age when nothing arrives.
    std::vector<PointerEvent> events;
    // "fingerId:phase" per listed touch, e.g. "0:Began 1:Moved".
    std::string expected;
};

// The name becomes part of the GoogleTest name, so it must be unique within the table and hold
// only letters, digits or underscores.
struct Script {
    const char* name;
    std::vector<ScriptFrame> frames;
};

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    // Reached only for a value outside the listed phases; the odd text then shows up in the failed
    // comparison.
    return "?";
}

// Keeps the tracker's own order instead of sorting by finger id, so scripts check the order as
// well, as in "1:Stationary 0:Began". No touches gives an empty string.
std::string Describe(const std::vector<Touch>& touches) {
    std::string text;
    for (const Touch& touch : touches) {
        text += (text.empty() ? "" : " ") + std::to_string(touch.fingerId) + ":" +
                PhaseName(touch.phase);
    }
    return text;
}

// x may be left out where a script looks at phases alone; y is 0 in these helpers.
PointerEvent Down(std::int64_t source, float x = 0.0f) {
    return {PointerAction::Down, source, {x, 0.0f}};
}
PointerEvent Move(std::int64_t source, float x) {
    return {PointerAction::Move, source, {x, 0.0f}};
}
PointerEvent Up(std::int64_t source, float x = 0.0f) {
    return {PointerAction::Up, source, {x, 0.0f}};
}
PointerEvent Cancel(std::int64_t source) {
    return {PointerAction::Cancel, source, {}};
}

// Source ids are deliberately unlike the finger ids 0 and 1, which the tracker hands out itself.
constexpr std::int64_t kA = 100;
constexpr std::int64_t kB = 200;
constexpr std::int64_t kMouse = TouchTracker::kMouseSource;

class TouchScriptTest : public ::testing::TestWithParam<Script> {};

// Each script gets a fresh tracker. All events of a frame are queued before BeginFrame, and frame
// numbers in failure messages count from 0.
TEST_P(TouchScriptTest, PhasesFrameByFrame) {
    TouchTracker tracker;
    int frame = 0;
    for (const ScriptFrame& step : GetParam().frames) {
        for (const PointerEvent& event : step.events) {
            tracker.Queue(event);
        }
        tracker.BeginFrame();
        EXPECT_EQ(Describe(tracker.Touches()), step.expected) << "frame " << frame;
        ++frame;
    }
}

// At most one step of a finger's life shows per frame. In the lift-and-touch-again script, Up,
// Down and Up arrive together: that frame shows Ended, and the leftover press and release fill the
// next two. Moves are merged instead, and one in the frame of the press leaves it Began. A lifted
// finger frees its id: once 0 has ended, the next finger down gets 0 again but is listed after
// finger 1. A mouse press during a touch adds no finger.
INSTANTIATE_TEST_SUITE_P(
    Input, TouchScriptTest,
    ::testing::Values(
        Script{"Tap", {{{Down(kA)}, "0:Began"}, {{Up(kA)}, "0:Ended"}, {{}, ""}}},
        Script{"TapWithinOneFrameShowsBothPhases",
               {{{Down(kA), Up(kA)}, "0:Began"}, {{}, "0:Ended"}, {{}, ""}}},
        Script{"Drag",
               {{{Down(kA, 1.0f)}, "0:Began"},
                {{Move(kA, 2.0f), Move(kA, 3.0f)}, "0:Moved"},
                {{}, "0:Stationary"},
                {{Move(kA, 4.0f), Up(kA, 5.0f)}, "0:Ended"}}},
        Script{"MoveInTheFrameItBeganStaysBegan",
               {{{Down(kA), Move(kA, 9.0f)}, "0:Began"}, {{}, "0:Stationary"}}},
        Script{"Cancel", {{{Down(kA)}, "0:Began"}, {{Cancel(kA)}, "0:Canceled"}, {{}, ""}}},
        Script{"TwoFingersGetTheLowestFreeIds",
               {{{Down(kA)}, "0:Began"},
                {{Down(kB)}, "0:Stationary 1:Began"},
                {{Up(kA)}, "0:Ended 1:Stationary"},
                {{Down(kA)}, "1:Stationary 0:Began"},
                {{Up(kB), Up(kA)}, "1:Ended 0:Ended"}}},
        Script{"LiftAndTouchAgainInOneFrameWaits",
               {{{Down(kA)}, "0:Began"},
                {{Up(kA), Down(kA), Up(kA)}, "0:Ended"},
                {{}, "0:Began"},
                {{}, "0:Ended"}}},
        Script{"StrayMovesAndLiftsAreIgnored", {{{Move(kA, 3.0f), Up(kB), Cancel(kA)}, ""}}},
        Script{"MouseIsAFingerOnlyWhileNoFingerIsDown",
               {{{Down(kA)}, "0:Began"},
                {{Down(kMouse)}, "0:Stationary"},
                {{Up(kA)}, "0:Ended"},
                {{Down(kMouse)}, "0:Began"},
                {{Down(kB)}, "0:Stationary 1:Began"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two moves in one frame count as one movement, measured from the previous frame's position: from
// (10, 10) to (15, 14) gives (5, 4), not the last hop of (3, 4). A frame without moves resets the
// delta to zero.
TEST(TouchTrackerTest, DeltaIsTheMovementSinceTheLastFrame) {
    TouchTracker tracker;
    tracker.Queue({PointerAction::Down, kA, {10.0f, 10.0f}});
    tracker.BeginFrame();
    EXPECT_EQ(tracker.Touches()[0].deltaPosition, Vector2::Zero());
    tracker.Queue({PointerAction::Move, kA, {12.0f, 10.0f}});
    tracker.Queue({PointerAction::Move, kA, {15.0f, 14.0f}});
    tracker.BeginFrame();
    EXPECT_EQ(tracker.Touches()[0].position, Vector2(15.0f, 14.0f));
    EXPECT_EQ(tracker.Touches()[0].deltaPosition, Vector2(5.0f, 4.0f));
    tracker.BeginFrame();
    EXPECT_EQ(tracker.Touches()[0].deltaPosition, Vector2::Zero());
}

// The second BeginFrame lets both touches settle past Began before they are canceled.
TEST(TouchTrackerTest, CancelAllEndsEveryTouchAtTheNextFrame) {
    TouchTracker tracker;
    tracker.Queue(Down(kA));
    tracker.Queue(Down(kB));
    tracker.BeginFrame();
    tracker.BeginFrame();
    tracker.CancelAll();
    tracker.BeginFrame();
    EXPECT_EQ(Describe(tracker.Touches()), "0:Canceled 1:Canceled");
}

TEST(TouchTrackerTest, FloodOfEventsIsBounded) {
    TouchTracker tracker;
    for (std::size_t i = 0; i < TouchTracker::kMaxQueued + 10; ++i) {
        // Every event has its own source, so each one asks for a new finger and the list has to
        // stop at its limit.
        tracker.Queue(Down(static_cast<std::int64_t>(i)));
    }
    tracker.BeginFrame();
    EXPECT_EQ(tracker.Touches().size(), static_cast<std::size_t>(TouchTracker::kMaxTouches));
}

// The release arrives in the same frame as the press but is held back one frame, so code that
// polls once per frame cannot miss the click.
TEST(ButtonTrackerTest, ClickWithinOneFrameIsDownThenUp) {
    ButtonTracker buttons;
    buttons.Queue(0, true);
    buttons.Queue(0, false);
    buttons.BeginFrame();
    EXPECT_TRUE(buttons.Down(0));
    EXPECT_TRUE(buttons.Held(0));
    EXPECT_FALSE(buttons.Up(0));
    buttons.BeginFrame();
    EXPECT_FALSE(buttons.Down(0));
    EXPECT_FALSE(buttons.Held(0));
    EXPECT_TRUE(buttons.Up(0));
    buttons.BeginFrame();
    EXPECT_FALSE(buttons.Up(0));
}

// Up needs a button that was held, and Down needs one that was not. ReleaseAll takes effect at the
// next BeginFrame, like a queued release.
TEST(ButtonTrackerTest, RepeatsAndStrayReleasesChangeNothing) {
    ButtonTracker buttons;
    buttons.Queue(5, false);
    buttons.BeginFrame();
    EXPECT_FALSE(buttons.Up(5));
    buttons.Queue(5, true);
    buttons.BeginFrame();
    buttons.Queue(5, true);
    buttons.BeginFrame();
    EXPECT_FALSE(buttons.Down(5)) << "a repeat is no new press";
    EXPECT_TRUE(buttons.Held(5));
    buttons.ReleaseAll();
    buttons.BeginFrame();
    EXPECT_TRUE(buttons.Up(5));
}

} // namespace
} // namespace engine
