/*
 * Starts tweens through the static Tweens calls, steps the app frame by frame and compares what
 * the target shows with values worked out by hand. The expected numbers rest on a frame of 0.125
 * seconds: a one-second move ends on frame eight, a half-second one on frame four. TweenTest
 * supplies the box that the tweens act on, and TweenEaseTest reuses it to run one test body over a
 * table of eases. Callbacks capture test locals by reference, so stepping has to happen while
 * those locals are in scope.
 */
#include "engine/anim/Tweens.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "tests/engine/anim/AnimTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine::animtest {
namespace {

class TweenTest : public AnimFixture {
protected:
    void SetUp() override { box = Create("Box"); }

    // The box's world x after each of `frames` frames.
    std::vector<float> TrackX(int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            // The step comes before the sample, so the first entry is the value after one frame
            // and the starting position is not in the list.
            Step(1);
            xs.push_back(box->GetTransform().Position().x);
        }
        return xs;
    }

    GameObject* box = nullptr;
};

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A size mismatch returns from this helper before the loop can index past the shorter list,
    // but the calling test still carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "frame " << i + 1;
    }
}

// Eight units in eight frames give one unit per frame. The two extra frames show that x holds at
// the target and that the completion does not run again.
TEST_F(TweenTest, LinearMoveReachesItsTargetAndCompletesOnce) {
    int completed = 0;
    Tweens::Move(*box, {8, 4, 0}, 1.0f).OnComplete([&] { ++completed; });
    ExpectValues(TrackX(10), {1, 2, 3, 4, 5, 6, 7, 8, 8, 8});
    EXPECT_FLOAT_EQ(box->GetTransform().Position().y, 4.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

struct EaseCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    Ease ease;
    std::vector<float> xs; // eight frames of a one-second move from 0 to 1
};

class TweenEaseTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEaseTest, ValuesAtFixedFrames) {
    Tweens::MoveX(*box, 1.0f, 1.0f).SetEase(GetParam().ease);
    ExpectValues(TrackX(8), GetParam().xs);
}

// With t = frame / 8, InQuad is t squared (1/64 = 0.015625 on frame one) and OutQuad is 1 - (1 -
// t) squared (1 - 49/64 = 0.234375). InOutCubic is 4t cubed up to the middle (4/512 = 0.0078125)
// and its mirror image after that.
INSTANTIATE_TEST_SUITE_P(
    Eases, TweenEaseTest,
    ::testing::Values(
        EaseCase{
            "Linear", Ease::Linear, {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}},
        EaseCase{"InQuad",
                 Ease::InQuad,
                 {0.015625f, 0.0625f, 0.140625f, 0.25f, 0.390625f, 0.5625f, 0.765625f, 1.0f}},
        EaseCase{"OutQuad",
                 Ease::OutQuad,
                 {0.234375f, 0.4375f, 0.609375f, 0.75f, 0.859375f, 0.9375f, 0.984375f, 1.0f}},
        EaseCase{"InOutCubic",
                 Ease::InOutCubic,
                 {0.0078125f, 0.0625f, 0.2109375f, 0.5f, 0.7890625f, 0.9375f, 0.9921875f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, OvershootingEaseGoesPastTheTarget) {
    Tweens::MoveX(*box, 1.0f, 1.0f).SetEase(Ease::OutBack);
    const auto xs = TrackX(8);
    // The last sample is left out of the search, so the overshoot has to show during the move; the
    // final frame must still land on the target.
    EXPECT_GT(*std::max_element(xs.begin(), xs.end() - 1), 1.0f);
    EXPECT_FLOAT_EQ(xs.back(), 1.0f);
}

// The curve's output scales the distance and need not end at 1. Here it ends at 0.5, so a move to
// 4 stops at 2; on frame one the curve gives 0.0625, hence 0.25.
TEST_F(TweenTest, EaseCurveShapesTheFraction) {
    Tweens::MoveX(*box, 4.0f, 1.0f).SetEase(AnimationCurve::Linear(0, 0, 1, 0.5f));
    ExpectValues(TrackX(8), {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f});
}

// Frame four falls on the boundary between cycles and shows the start of the second one, 0, not
// the end of the first. Only the last cycle ends on the target, on frame eight.
TEST_F(TweenTest, RestartLoopsJumpBackAndCountCycles) {
    int completed = 0;
    Tweens::MoveX(*box, 1.0f, 0.5f).SetLoops(2).OnComplete([&] { ++completed; });
    ExpectValues(TrackX(10), {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(completed, 1);
}

// The duration is that of one leg, so a ping-pong cycle takes twice as long: eight frames here and
// sixteen for both cycles. The seventeenth value shows x resting at the start.
TEST_F(TweenTest, PingPongGoesThereAndBackEachCycle) {
    int completed = 0;
    Tweens::MoveX(*box, 1.0f, 0.5f).SetLoops(2, TweenLoop::PingPong).OnComplete([&] {
        ++completed;
    });
    ExpectValues(TrackX(17), {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f,
                              0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f});
    EXPECT_EQ(completed, 1);
}

// The way back replays the eased values in reverse: frame five gives 0.75 squared = 0.5625. Easing
// the return afresh from 1 would give 0.9375 there.
TEST_F(TweenTest, PingPongReturnMirrorsTheEase) {
    Tweens::MoveX(*box, 1.0f, 0.5f).SetEase(Ease::InQuad).SetLoops(1, TweenLoop::PingPong);
    ExpectValues(TrackX(8), {0.0625f, 0.25f, 0.5625f, 1.0f, 0.5625f, 0.25f, 0.0625f, 0.0f});
}

TEST_F(TweenTest, EndlessLoopNeverCompletesUntilCancelled) {
    int completed = 0;
    auto handle = Tweens::MoveX(*box, 1.0f, 0.25f)
                      .SetLoops(Tween::kEndless, TweenLoop::PingPong)
                      .OnComplete([&] { ++completed; });
    Step(400);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 0.0f); // 400 frames: an even number of legs
    // A leg lasts two frames, so frame 401 is halfway through an outward leg. Cancelling then
    // leaves x at 0.5, neither reset nor finished, and does not run the completion.
    Step(1);
    EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 0.5f);
    Tweens::Cancel(handle);
    EXPECT_FALSE(handle.IsActive());
    Step(2);
    EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 0.5f);
    EXPECT_EQ(completed, 0);
}

// The delay covers two frames. The first tracked frame ends it and still shows 2; the move then
// covers 2 to 4 in steps of 0.5. A start taken at the call would have been 0.
TEST_F(TweenTest, DelayWaitsAndTakesTheStartWhenItEnds) {
    Tweens::MoveX(*box, 4.0f, 0.5f).SetDelay(0.25f);
    Step(1);
    box->GetTransform().SetPosition({2, 0, 0}); // moved during the delay
    ExpectValues(TrackX(5), {2.0f, 2.5f, 3.0f, 3.5f, 4.0f});
}

// Two tweens share one transform, and each must write its own axis alone. After four frames x is
// halfway at 0.5 while y has already arrived at 2.
TEST_F(TweenTest, AxisMovesLeaveTheOtherAxesToOthers) {
    Tweens::MoveX(*box, 1.0f, 1.0f);
    Tweens::MoveY(*box, 2.0f, 0.5f);
    Step(4);
    EXPECT_EQ(box->GetTransform().Position(), Vector3(0.5f, 2.0f, 0.0f));
}

TEST_F(TweenTest, LocalMovesAndScaleUseLocalValues) {
    GameObject* parent = Create("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    GameObject* child = Create("Child", parent);
    Tweens::MoveLocal(*child, {2, 2, 0}, 0.25f);
    // Both position tweens drive local x at first. The first ends after two frames and leaves y at
    // 2, then this one carries x on to 4. World x is 14 because the parent stands at 10.
    Tweens::MoveLocalX(child->GetTransform(), 4.0f, 0.5f);
    Tweens::Scale(*child, {3, 3, 3}, 0.25f);
    Step(4);
    EXPECT_EQ(child->GetTransform().LocalPosition(), Vector3(4, 2, 0));
    EXPECT_EQ(child->GetTransform().Position(), Vector3(14, 2, 0));
    EXPECT_EQ(child->GetTransform().LocalScale(), Vector3(3, 3, 3));
}

TEST_F(TweenTest, RotateTakesTheShortWayAndRotateByTurnsFully) {
    box->GetTransform().SetLocalEulerAngles({0, 0, -20});
    Tweens::Rotate(*box, {0, 0, 20}, 0.5f);
    Step(2);
    // Halfway along the short 40-degree way the angle is 0; the long way round would be at 180.
    // DeltaAngle makes a reading just under 360 count as close to 0.
    EXPECT_NEAR(Mathf::DeltaAngle(box->GetTransform().LocalEulerAngles().z, 0.0f), 0.0f, 1e-3f);
    Step(2);
    EXPECT_NEAR(box->GetTransform().LocalEulerAngles().z, 20.0f, 1e-3f);
    // A full turn ends where it began, so the halfway check matters: 20 + 180 = 200. A tween
    // taking the shortest way would not move at all.
    Tweens::RotateBy(*box, {0, 0, 360}, 1.0f);
    Step(4);
    EXPECT_NEAR(box->GetTransform().LocalEulerAngles().z, 200.0f, 1e-3f);
    Step(4);
    EXPECT_NEAR(Mathf::DeltaAngle(box->GetTransform().LocalEulerAngles().z, 20.0f), 0.0f, 1e-3f);
}

TEST_F(TweenTest, FadePrefersTheFadableAndTintFadesColourAlpha) {
    auto* swatch = box->AddComponent<Swatch>();
    GameObject* label = Create("Label");
    auto* text = label->AddComponent<TintOnly>();
    text->color = Color(1, 0, 0, 1);
    Tweens::Fade(*box, 0.0f, 0.5f);
    Tweens::Fade(*label, 0.5f, 0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(swatch->alpha, 0.5f);
    EXPECT_EQ(swatch->color, Color::White()); // the fadable took it
    EXPECT_EQ(text->color, Color(1, 0, 0, 0.75f));
    Step(2);
    EXPECT_FLOAT_EQ(swatch->alpha, 0.0f);
    EXPECT_EQ(text->color, Color(1, 0, 0, 0.5f));
}

// Both components sit on the same object, so this shows that passing a component picks that one:
// the fade leaves the swatch's alpha at 1, and the tint changes its colour instead.
TEST_F(TweenTest, FadeOfAComponentAndTint) {
    auto* swatch = box->AddComponent<Swatch>();
    auto* text = box->AddComponent<TintOnly>();
    Tweens::Fade(*text, 0.0f, 0.25f);
    Tweens::Tint(*swatch, Color(0, 0, 0, 1), 0.25f);
    Step(2);
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
    EXPECT_FLOAT_EQ(swatch->alpha, 1.0f);
    EXPECT_EQ(swatch->color, Color(0, 0, 0, 1));
}

TEST_F(TweenTest, NothingToFadeWarnsAndGivesAnEmptyHandle) {
    // Cleared first so that the count below covers just the two refused calls, one warning each.
    harness.Log().Clear();
    auto handle = Tweens::Fade(*box, 0.0f, 1.0f);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(Tweens::Tint(*box, Color::Red(), 1.0f).IsActive());
    EXPECT_EQ(harness.Log().Count(LogLevel::Warning), 2u);
    handle.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] {}); // harmless on an empty handle
}

// The start value 10 is not reported; the first call already carries 12.5. The fifth step adds
// nothing, since the tween ended on the fourth.
TEST_F(TweenTest, ValueTweenReportsEveryFrame) {
    std::vector<float> values;
    bool done = false;
    Tweens::Value(nullptr, 10.0f, 20.0f, 0.5f, [&](float v) {
        values.push_back(v);
    }).OnComplete([&] { done = true; });
    Step(5);
    ExpectValues(values, {12.5f, 15.0f, 17.5f, 20.0f});
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, TweenDiesWithItsDestroyedTargetWithoutCallbacks) {
    bool completed = false;
    auto handle = Tweens::Move(*box, {8, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    Step(2);
    Destroy(box);
    Step(1); // still usable during this frame, destroyed at its end
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u); // gone at once, long before its end
    // Ten more frames run well past the move's one-second length, so a tween that had survived
    // would have completed by now.
    Step(10);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ValueTweenDiesWithItsOwnerComponent) {
    auto* owner = box->AddComponent<TintOnly>();
    int updates = 0;
    Tweens::Value(owner, 0.0f, 1.0f, 1.0f, [&](float) { ++updates; });
    Step(2);
    Destroy(owner);
    Step(1);
    // The baseline is taken after the frame of the destroy, because the owner may still get an
    // update during that frame. The game object itself stays alive; losing the component is
    // enough.
    const int atDestroy = updates;
    Step(5);
    EXPECT_EQ(updates, atDestroy);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, CancelByTargetAndAll) {
    GameObject* other = Create("Other");
    int completed = 0;
    Tweens::MoveX(*box, 1.0f, 0.5f).OnComplete([&] { ++completed; });
    Tweens::Scale(box->GetTransform(), {2, 2, 2}, 0.5f).OnComplete([&] { ++completed; });
    Tweens::MoveX(*other, 1.0f, 0.5f).OnComplete([&] { ++completed; });
    Tweens::Value(box, 0.0f, 1.0f, 0.5f, [](float) {}).OnComplete([&] { ++completed; });
    EXPECT_TRUE(Tweens::IsTweening(*box));
    Step(1);
    // The three are the move, the scale started through the transform and the value tween owned by
    // the box. One frame had run, so x stays at 0.125 / 0.5 = 0.25, and just the other object's
    // completion is counted later.
    EXPECT_EQ(Tweens::Cancel(*box), 3);
    EXPECT_FALSE(Tweens::IsTweening(*box));
    EXPECT_TRUE(Tweens::IsTweening(*other));
    Step(4);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 0.25f);
    Tweens::MoveX(*box, 5.0f, 1.0f);
    Tweens::MoveX(*other, 5.0f, 1.0f);
    EXPECT_EQ(Tweens::CancelAll(), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// The second move begins inside the completion on frame two, where x still reads 1. Advancing it
// in that same frame would already show 0.5 there.
TEST_F(TweenTest, CompletionMayStartTheNextTweenWhichMovesFromTheNextFrame) {
    // Two moves chained the way a shake and its return are.
    Tweens::MoveX(*box, 1.0f, 0.25f).OnComplete([this] { Tweens::MoveX(*box, 0.0f, 0.25f); });
    ExpectValues(TrackX(5), {0.5f, 1.0f, 0.5f, 0.0f, 0.0f});
}

// The first tween ends on frame one and empties the list while that frame is still being worked
// through. The later tween is dropped before its first turn, so its update count stays 0.
TEST_F(TweenTest, CallbackMayCancelEverything) {
    int updates = 0;
    Tweens::Value(nullptr, 0, 1, 0.125f, [](float) {}).OnComplete([] { Tweens::CancelAll(); });
    auto later = Tweens::Value(nullptr, 0, 1, 1.0f, [&](float) { ++updates; });
    Step(3);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(updates, 0);
}

TEST_F(TweenTest, CompletionMayCancelItsOwnTargetsTweens) {
    // A shake's completion that stops whatever else still moves its object.
    int shakeDone = 0;
    int slideDone = 0;
    Tweens::MoveX(*box, 1.0f, 0.25f).OnComplete([&] {
        ++shakeDone;
        Tweens::Cancel(*box);
    });
    auto slide = Tweens::MoveY(*box, 4.0f, 1.0f).OnComplete([&] { ++slideDone; });
    Step(2);
    EXPECT_EQ(shakeDone, 1);
    EXPECT_FALSE(slide.IsActive());
    Step(8);
    EXPECT_EQ(shakeDone, 1) << "the finished tween ran its completion again";
    EXPECT_EQ(slideDone, 0);
    EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 1.0f);
    // The slide gains 0.5 per frame. It is cancelled during frame two before its own turn, so y
    // keeps the value of frame one.
    EXPECT_FLOAT_EQ(box->GetTransform().Position().y, 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// The exception is logged with its message and ends that tween long before its second is up, while
// the move beside it still arrives in the same frames.
TEST_F(TweenTest, ThrowingCallbackStopsOnlyItsTween) {
    harness.Log().Clear();
    Tweens::Value(nullptr, 0, 1, 1.0f, [](float) { throw std::runtime_error("boom"); });
    Tweens::MoveX(*box, 1.0f, 0.25f);
    Step(2);
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Error, "boom"));
    EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeIsStopped) {
    GameObject* other = Create("Other");
    Tweens::MoveX(*box, 1.0f, 0.5f).SetUnscaledTime();
    Tweens::MoveX(*other, 1.0f, 0.5f);
    Time::SetTimeScale(0.0f);
    Step(2);
    // The time scale is set by a static call and not on one object, so it goes back to normal
    // before the checks.
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 0.5f);
    EXPECT_FLOAT_EQ(other->GetTransform().Position().x, 0.0f);
}

// With no duration to divide by, one frame has to put the box on the target and remove the tween.
TEST_F(TweenTest, ZeroDurationJumpsToTheEnd) {
    Tweens::MoveX(*box, 3.0f, 0.0f);
    Step(1);
    EXPECT_FLOAT_EQ(box->GetTransform().Position().x, 3.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// Uses plain TEST, without the fixture, so no app is there to run tweens. Starting one logs an
// error and gives an empty handle, and cancelling finds nothing to count.
TEST(TweenWithoutAppTest, AnswersAnEmptyHandle) {
    testing::LogCapture log;
    EXPECT_FALSE(Tweens::Value(nullptr, 0.0f, 1.0f, 1.0f, [](float) {}).IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "without a running app"));
    EXPECT_EQ(Tweens::CancelAll(), 0);
}

} // namespace
} // namespace engine::animtest
