/*
 * Checks AnimationCurve: evaluation between and outside its keys, wrap modes, key editing and the
 * factory functions. Most evaluation tests pass a curve and a table of times and values to
 * ExpectTable, while the editing tests look at the key list directly. Keys stay sorted by time, no
 * two share a time, and calls that cannot be carried out return -1 or false or leave the curve
 * alone.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

using WrapMode = AnimationCurve::WrapMode;

// Used in two roles: as a tangent it makes a segment hold its value, while as a key time it is
// refused.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct EvalCase {
    float time;
    float expected;
};

// Allows an absolute error of 1e-5, and a failure names both the label and the time, since many
// rows share this one check.
void ExpectTable(const AnimationCurve& curve, std::initializer_list<EvalCase> cases,
                 const char* label) {
    for (const auto& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << label << " at t=" << c.time;
    }
}

// The second curve falls from 4 to -4 over four time units, a slope of -2: one unit in, at t=3, it
// reads 2. Times before 2 or after 6 give the end values.
TEST(AnimationCurveEvaluate, LinearAndClampedOutsideRange) {
    ExpectTable(
        AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f),
        {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 2.5f}, {0.5f, 5.0f}, {1.0f, 10.0f}, {2.0f, 10.0f}},
        "linear");
    ExpectTable(AnimationCurve::Linear(2.0f, 4.0f, 6.0f, -4.0f),
                {{0.0f, 4.0f}, {3.0f, 2.0f}, {5.0f, -2.0f}, {9.0f, -4.0f}}, "linear offset");
}

// Keyframe takes time, value, incoming tangent and outgoing tangent, with flat tangents when left
// out. In the last case the incoming slope of -4 has weight -0.125 halfway through, which gives
// 0.5. In the two-second case the outgoing weight is 0.125, times slope 2 and length 2, also 0.5.
TEST(AnimationCurveEvaluate, HermiteUsesTangentsAsSlopesPerUnitTime) {
    // Tangent 1 on both ends of a unit segment from 0 to 1 is the straight line.
    ExpectTable(
        AnimationCurve({Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 1.0f)}),
        {{0.25f, 0.25f}, {0.5f, 0.5f}, {0.9f, 0.9f}}, "tangent one");
    // Flat tangents: smoothstep.
    ExpectTable(AnimationCurve({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)}),
                {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}, "flat");
    // A two-second segment: the slope must be scaled by the segment length (0.5, not 0.25).
    ExpectTable(AnimationCurve({Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 0.0f)}),
                {{1.0f, 0.5f}, {0.0f, 0.0f}, {2.0f, 0.0f}}, "scaled tangent");
    // Incoming tangent on the second key.
    ExpectTable(AnimationCurve({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 0.0f, -4.0f, 0.0f)}),
                {{0.5f, 0.5f}}, "in tangent");
}

// At t=2.5 the second segment is three quarters done, where smoothstep is 0.84375: 10 - 20 *
// 0.84375 = -6.875. At t=1 both segments meet and must agree on 10.
TEST(AnimationCurveEvaluate, PicksTheRightSegment) {
    const AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f), Keyframe(3.0f, -10.0f)};
    ExpectTable(curve, {{0.5f, 5.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}, {3.0f, -10.0f}, {2.5f, -6.875f}},
                "three keys");
}

// An infinite tangent at either end of a segment is enough: the first segment has it on the
// outgoing side, the second on the incoming side. Both hold the earlier key's value right up to
// the later key, which then shows its own.
TEST(AnimationCurveEvaluate, InfiniteTangentHoldsAStep) {
    const AnimationCurve curve{Keyframe(0.0f, 1.0f, 0.0f, kInf), Keyframe(1.0f, 5.0f),
                               Keyframe(2.0f, 7.0f, kInf, 0.0f)};
    ExpectTable(curve, {{0.0f, 1.0f}, {0.99f, 1.0f}, {1.0f, 5.0f}, {1.5f, 5.0f}, {2.0f, 7.0f}},
                "stepped");
}

// A single key gives its value at any time, its tangents of 3 notwithstanding. A time that is not
// a number gives 0 here and does not spread into the result.
TEST(AnimationCurveEvaluate, EmptyAndSingleKey) {
    const AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(5.0f), 0.0f);
    const AnimationCurve single{Keyframe(2.0f, 7.0f, 3.0f, 3.0f)};
    EXPECT_EQ(single.Evaluate(-100.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(100.0f), 7.0f);
    EXPECT_EQ(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f).Evaluate(std::nanf("")), 0.0f);
}

// Looping over a length of 2 takes 5.5 to 1.5 and -0.5 also to 1.5, both 7.5. Ping-pong runs back
// instead: 2.5 becomes 1.5, and -0.5 mirrors to 0.5, which gives 2.5.
TEST(AnimationCurveWrap, LoopAndPingPongOnBothSides) {
    AnimationCurve loop = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    loop.SetPreWrapMode(WrapMode::Loop);
    loop.SetPostWrapMode(WrapMode::Loop);
    ExpectTable(loop, {{3.0f, 5.0f}, {4.0f, 0.0f}, {5.5f, 7.5f}, {-1.0f, 5.0f}, {-0.5f, 7.5f}},
                "loop");

    AnimationCurve pingPong = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    pingPong.SetPreWrapMode(WrapMode::PingPong);
    pingPong.SetPostWrapMode(WrapMode::PingPong);
    ExpectTable(
        pingPong,
        {{2.5f, 7.5f}, {3.0f, 5.0f}, {4.0f, 0.0f}, {5.0f, 5.0f}, {-0.5f, 2.5f}, {-2.0f, 10.0f}},
        "ping-pong");

    // Modes are independent, and wrapping starts from the first key's time.
    AnimationCurve mixed = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 10.0f);
    // The mode before the first key stays at clamping, so t=0 gives the first value. At t=4 the
    // time is 3 past the first key, which wraps to 1 past it, halfway along.
    mixed.SetPostWrapMode(WrapMode::Loop);
    ExpectTable(mixed, {{0.0f, 0.0f}, {4.0f, 5.0f}, {5.0f, 0.0f}}, "mixed");
}

// A refused key returns -1 and the key already there keeps its value, so the curve still ends at
// 10 and not 99. Infinite times and NaN are refused as well.
TEST(AnimationCurveKeys, AddKeyRefusesATakenTime) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    EXPECT_EQ(curve.AddKey(2.0f, 99.0f), -1);
    EXPECT_EQ(curve.AddKey(Keyframe(0.0f, 99.0f)), -1);
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Evaluate(2.0f), 10.0f);
    EXPECT_EQ(curve.AddKey(kInf, 1.0f), -1);
    EXPECT_EQ(curve.AddKey(std::nanf(""), 1.0f), -1);
    EXPECT_EQ(curve.Length(), 2);
}

// The returned index is the place in the sorted list at that moment; a later insertion in front
// shifts it. Time 5 goes in at 0 and ends up at 2.
TEST(AnimationCurveKeys, AddKeyReturnsSortedIndex) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(5.0f, 1.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 2.0f), 0);
    EXPECT_EQ(curve.AddKey(3.0f, 3.0f), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(9.0f, 4.0f, 1.5f, 2.5f)), 3);
    ASSERT_EQ(curve.Length(), 4);
    const std::vector<float> times{1.0f, 3.0f, 5.0f, 9.0f};
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_EQ(curve.Keys()[i].time, times[i]);
    }
    // A full key keeps its tangents.
    EXPECT_EQ(curve.Keys()[3].inTangent, 1.5f);
    EXPECT_EQ(curve.Keys()[3].outTangent, 2.5f);
    // Measured from first key to last, 9 - 1, not from time zero.
    EXPECT_FLOAT_EQ(curve.Duration(), 8.0f);
}

// Adding by time and value works out the tangents: the slope is 5 to both neighbours, so both
// tangents are 5.
TEST(AnimationCurveKeys, AddKeyByValueGetsTangentsThroughNeighbours) {
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(2.0f, 10.0f)};
    const int index = curve.AddKey(1.0f, 5.0f);
    ASSERT_EQ(index, 1);
    EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 5.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 5.0f);
}

// Moving the first key past the others returns its new index 2, and the rest move down one.
// Callers must use the returned index from then on.
TEST(AnimationCurveKeys, MoveKeyReordersAndKeepsOldTimeWhenTaken) {
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(2.0f, 2.0f)};
    EXPECT_EQ(curve.MoveKey(0, Keyframe(5.0f, 50.0f)), 2);
    EXPECT_EQ(curve.Keys()[2], Keyframe(5.0f, 50.0f));
    EXPECT_EQ(curve.Keys()[0].time, 1.0f);

    // Onto another key's time: the key moves its value but keeps its time.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, 11.0f)), 0);
    EXPECT_EQ(curve.Keys()[0], Keyframe(1.0f, 11.0f));
    EXPECT_EQ(curve.Keys()[1], Keyframe(2.0f, 2.0f));
    EXPECT_EQ(curve.Length(), 3);

    // With three keys, index 3 is one past the end.
    EXPECT_EQ(curve.MoveKey(3, Keyframe(7.0f, 0.0f)), -1);
    EXPECT_EQ(curve.MoveKey(-1, Keyframe(7.0f, 0.0f)), -1);
    EXPECT_EQ(curve.Length(), 3);
    // Onto its own time is fine.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(2.0f, 3.0f)), 1);
    EXPECT_EQ(curve.Keys()[1].value, 3.0f);
}

TEST(AnimationCurveKeys, RemoveKeyAndBadIndices) {
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)};
    EXPECT_FALSE(curve.RemoveKey(2));
    EXPECT_FALSE(curve.RemoveKey(-1));
    EXPECT_TRUE(curve.RemoveKey(0));
    EXPECT_EQ(curve.Length(), 1);
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
    // An index out of range is ignored, with no result to report it.
    curve.SmoothTangents(5, 0.0f);
    EXPECT_EQ(curve.Length(), 1);
}

// Of two keys at the same time the one given first wins, so 3 is kept and 30 dropped. With the
// infinite and NaN times gone as well, six keys become three.
TEST(AnimationCurveKeys, SetKeysSortsAndDropsDuplicateOrBadTimes) {
    AnimationCurve curve(std::vector<Keyframe>{
        Keyframe(3.0f, 3.0f), Keyframe(1.0f, 1.0f), Keyframe(3.0f, 30.0f), Keyframe(kInf, 0.0f),
        Keyframe(std::nanf(""), 0.0f), Keyframe(2.0f, 2.0f)});
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[0].time, 1.0f);
    EXPECT_EQ(curve.Keys()[1].time, 2.0f);
    EXPECT_EQ(curve.Keys()[2], Keyframe(3.0f, 3.0f));
    curve.SetKeys({});
    EXPECT_EQ(curve.Length(), 0);
}

// At weight 0 an inner key takes the slope from its left neighbour to its right one, 10 / 3, not
// the average of the two side slopes 3 and 3.5. The weight then fades it towards flat: half at
// 0.5, zero at 1. End keys have one neighbour and use the slope to it, 3 and 3.5.
TEST(AnimationCurveKeys, SmoothTangentsWeights) {
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 3.0f), Keyframe(3.0f, 10.0f)};
    curve.SmoothTangents(1, 0.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 10.0f / 3.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 10.0f / 3.0f);
    curve.SmoothTangents(1, 0.5f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 5.0f / 3.0f);
    curve.SmoothTangents(1, 1.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 0.0f);
    curve.SmoothTangents(0, 0.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[0].outTangent, 3.0f);
    curve.SmoothTangents(2, 0.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[2].inTangent, 3.5f);
}

// Ease in-out follows smoothstep: at t=0.5 of 2 it is a quarter done, 0.15625 * 8 = 1.25.
TEST(AnimationCurveFactories, ConstantEaseInOutAndDegenerateTimes) {
    ExpectTable(AnimationCurve::Constant(0.0f, 4.0f, 2.5f),
                {{-1.0f, 2.5f}, {2.0f, 2.5f}, {9.0f, 2.5f}}, "constant");
    ExpectTable(AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 8.0f),
                {{0.0f, 0.0f}, {0.5f, 1.25f}, {1.0f, 4.0f}, {2.0f, 8.0f}}, "ease in-out");
    // Start and end times are equal, and two keys cannot share a time, so one key with the end
    // value is left.
    const AnimationCurve instant = AnimationCurve::Linear(1.0f, 0.0f, 1.0f, 5.0f);
    EXPECT_EQ(instant.Length(), 1);
    EXPECT_EQ(instant.Evaluate(0.0f), 5.0f);
    EXPECT_EQ(AnimationCurve::EaseInOut(1.0f, 0.0f, 1.0f, 5.0f).Length(), 1);
    EXPECT_EQ(AnimationCurve::Constant(1.0f, 1.0f, 5.0f).Length(), 1);
    EXPECT_EQ(AnimationCurve().Duration(), 0.0f);
}

TEST(AnimationCurveFactories, EqualityComparesKeysAndModes) {
    AnimationCurve a = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve b = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(a, b);
    // The keys still match; a different wrap mode alone makes the curves unequal.
    b.SetPostWrapMode(WrapMode::Loop);
    EXPECT_NE(a, b);
}

} // namespace
} // namespace engine
