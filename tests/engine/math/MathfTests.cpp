/*
 * Pins the scalar math functions at the inputs where implementations tend to differ: halves,
 * negative periods, equal ends, zero time steps, NaN and the limits of int. Most tests loop over a
 * table of inputs and expected results and stream the input on failure. EXPECT_EQ is used where
 * the result must be exact, and EXPECT_FLOAT_EQ, which allows 4 units in the last place, where
 * rounding may enter. Only the SmoothDamp tests carry values from one call to the next, in local
 * variables.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

using namespace Mathf;

struct FloatCase {
    float input;
    float expected;
};

TEST(MathfRound, HalvesGoToEven) {
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2, where rounding half up would turn
    // 2.5 into 3.
    const FloatCase cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},     {3.5f, 4.0f},
                               {-1.5f, -2.0f}, {-2.5f, -2.0f}, {0.49999f, 0.0f}, {1.2f, 1.0f},
                               {-1.7f, -2.0f}, {2.51f, 3.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.input), c.expected) << c.input;
        // The expected values are whole numbers, so this cast loses nothing.
        EXPECT_EQ(RoundToInt(c.input), static_cast<int>(c.expected)) << c.input;
    }
    // -0.5 rounds to negative zero, not to -1.
    EXPECT_EQ(Round(-0.5f), 0.0f);
    // 0.0 == -0.0 is true, so the comparison above cannot see the sign and signbit has to.
    EXPECT_TRUE(std::signbit(Round(-0.5f)));
    EXPECT_EQ(RoundToInt(-0.5f), 0);
}

TEST(MathfRound, IntConversionsSaturateInsteadOfOverflowing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Casting a float that does not fit into an int is undefined in C++, so the range has to be
    // checked before the cast. NaN has no nearest int, and the expected result is 0.
    EXPECT_EQ(RoundToInt(1e10f), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(-1e10f), std::numeric_limits<int>::min());
    EXPECT_EQ(FloorToInt(kInfinity), std::numeric_limits<int>::max());
    EXPECT_EQ(CeilToInt(-kInfinity), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundToInt(nan), 0);
    EXPECT_EQ(FloorToInt(nan), 0);
    // A plain cast truncates towards zero and would give 0 here.
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(CeilToInt(-0.5f), 0);
    EXPECT_EQ(FloorToInt(2.0f), 2);
    EXPECT_EQ(CeilToInt(2.0001f), 3);
}

// One row for Repeat or PingPong. A length of zero or less is allowed and expects 0.
struct PeriodicCase {
    float t;
    float length;
    float expected;
};

TEST(MathfPeriodic, Repeat) {
    // Negative input wraps upwards: -1 with length 3 gives -1 + 3 = 2, while std::fmod would
    // return -1. An exact multiple of the length gives 0, not the length.
    const PeriodicCase cases[] = {
        {5.0f, 3.0f, 2.0f},
        {-1.0f, 3.0f, 2.0f},
        {3.0f, 3.0f, 0.0f},
        {-3.0f, 3.0f, 0.0f},
        {7.5f, 2.5f, 0.0f},
        {0.25f, 1.0f, 0.25f},
        {2.0f, 0.0f, 0.0f},
        {2.0f, -2.0f, 0.0f},
        // Rounding would give exactly length here; the result must stay below it.
        {-1e-9f, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const float result = Repeat(c.t, c.length);
        EXPECT_FLOAT_EQ(result, c.expected) << "Repeat(" << c.t << ", " << c.length << ")";
        // With a length of zero or less no value is both at least 0 and below the length, so the
        // range check applies to positive lengths only.
        if (c.length > 0.0f) {
            EXPECT_LT(result, c.length);
            EXPECT_GE(result, 0.0f);
        }
    }
}

TEST(MathfPeriodic, PingPong) {
    // The full cycle is twice the length. For length 2, 5.5 is 1.5 into the next cycle of 4 and
    // still rising, while 3 is on the way back and gives 4 - 3 = 1. Negative input mirrors: -1
    // gives 1.
    const PeriodicCase cases[] = {
        {0.0f, 2.0f, 0.0f}, {1.0f, 2.0f, 1.0f},  {2.0f, 2.0f, 2.0f},  {3.0f, 2.0f, 1.0f},
        {4.0f, 2.0f, 0.0f}, {5.5f, 2.0f, 1.5f},  {-1.0f, 2.0f, 1.0f}, {-3.0f, 2.0f, 1.0f},
        {1.0f, 0.0f, 0.0f}, {1.0f, -1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(PingPong(c.t, c.length), c.expected)
            << "PingPong(" << c.t << ", " << c.length << ")";
    }
}

struct TowardsCase {
    float current;
    float target;
    float maxDelta;
    float expected;
};

TEST(MathfTowards, MoveTowardsStopsAtTarget) {
    // A step longer than the distance lands on the target: from 0 to 2 by 3 gives 2. A step equal
    // to the distance, as from -4 to -1 by 3, does too.
    const TowardsCase cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f},
        {0.0f, 2.0f, 3.0f, 2.0f},
        {5.0f, 0.0f, 2.0f, 3.0f},
        {0.0f, 0.0f, 1.0f, 0.0f},
        {-4.0f, -1.0f, 3.0f, -1.0f},
        // A negative step moves away.
        {0.0f, 10.0f, -1.0f, -1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    }
}

TEST(MathfTowards, MoveTowardsAngleTakesShorterWay) {
    // From 350 to 10 the short way is +20, so a step of 5 gives 355. A step of 30 covers it and
    // returns the target as given, 10 and not 370. From 0 to 720 the difference is 0 degrees, so
    // even a step of 1 returns 720.
    const TowardsCase cases[] = {
        {350.0f, 10.0f, 5.0f, 355.0f}, {350.0f, 10.0f, 30.0f, 10.0f}, {10.0f, 350.0f, 5.0f, 5.0f},
        {0.0f, 90.0f, 45.0f, 45.0f},   {0.0f, 720.0f, 1.0f, 720.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    }
}

TEST(MathfAngles, DeltaAngleIsShortestSignedDifference) {
    const struct {
        float current;
        float target;
        float expected;
    } cases[] = {{10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},
                 {0.0f, -180.0f, 180.0f}, {0.0f, 540.0f, 180.0f}, {0.0f, 190.0f, -170.0f},
                 {-720.0f, 45.0f, 45.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(DeltaAngle(c.current, c.target), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST(MathfAngles, LerpAngleCrossesZero) {
    // The result is not wrapped into 0 to 360: 350 + 20 * 0.5 is 360.
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    // t is limited to 1, so the whole difference of -20 is added once: 10 - 20 = -10.
    EXPECT_FLOAT_EQ(LerpAngle(10.0f, 350.0f, 2.0f), -10.0f);
}

TEST(MathfInterpolation, LerpClampsAndInverseLerpHandlesEqualEnds) {
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 0.3f), 3.0f);
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(InverseLerp(0.0f, 10.0f, 5.0f), 0.5f);
    // Reversed ends work as well: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(InverseLerp(0.0f, 10.0f, 20.0f), 1.0f);
    // Equal ends would divide by zero, and the expected result is 0.
    EXPECT_FLOAT_EQ(InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfSmoothDamp, ApproachesTargetWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // SmoothDamp reads and updates velocity through the reference, so the same variable has to
        // go into every step. 200 steps of 0.02 make 4 seconds, more than 13 times the smooth
        // time, which is enough to settle.
        value = SmoothDamp(value, 10.0f, velocity, 0.3f, 0.02f);
        ASSERT_LE(value, 10.0f) << "step " << i;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(MathfSmoothDamp, MaxSpeedLimitsProgress) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 50; ++i) {
        value = SmoothDamp(value, 100.0f, velocity, 0.1f, 0.02f, 2.0f);
    }
    // One second at no more than 2 units per second.
    EXPECT_LE(value, 2.0f + 1e-3f);
    // The lower bound rules out a speed limit that stalls the movement.
    EXPECT_GT(value, 1.0f);
}

TEST(MathfSmoothDamp, ZeroDeltaTimeChangesNothing) {
    float velocity = 3.0f;
    // With no time passed, a velocity computed as change over time would be 0 / 0, so both value
    // and velocity must come back untouched.
    EXPECT_EQ(SmoothDamp(1.0f, 5.0f, velocity, 0.5f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
    // A smooth time of 0 must not lead to a division by zero or carry the value past the target.
    EXPECT_LE(SmoothDamp(1.0f, 5.0f, velocity, 0.0f, 0.02f), 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathfCompare, ApproximatelyIsRelativeForLargeValues) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.0001f));
    // The tolerance grows with the values: 0.5 in a million is accepted and 10 is not. Near zero a
    // small absolute tolerance takes over, between 1e-7 and 1e-5.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 10.0f));
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Approximately(0.0f, 1e-5f));
    // Infinity minus infinity is NaN, so a test on the difference alone would reject this.
    EXPECT_TRUE(Approximately(kInfinity, kInfinity));
}

TEST(MathfBasics, SignAndClamp) {
    // Zero of either sign counts as positive, so the result is not 0 here.
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(3.0f), 1.0f);
    EXPECT_EQ(Sign(-0.001f), -1.0f);
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Clamp(2.5f, 0.0f, 3.0f), 2.5f);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    // The smallest int has no positive counterpart and negating it overflows, so the result is
    // capped at the largest int.
    EXPECT_EQ(Abs(std::numeric_limits<int>::min()), std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(kDeg2Rad * 180.0f, kPi);
    EXPECT_FLOAT_EQ(kRad2Deg * kPi, 180.0f);
    // Checked at compile time, so Clamp and Lerp must stay constexpr.
    static_assert(Clamp(7, 0, 5) == 5 && Lerp(0.0f, 4.0f, 0.5f) == 2.0f);
}

TEST(MathfPowers, NextPowerOfTwo) {
    // Exact powers stay as they are, and zero or negative input gives 1. Above 2^30 the next power
    // would be 2^31, which an int cannot hold, so the result stays at 2^30 and is then smaller
    // than the input.
    const struct {
        int input;
        int expected;
    } cases[] = {{0, 1},
                 {1, 1},
                 {2, 2},
                 {3, 4},
                 {5, 8},
                 {1024, 1024},
                 {1025, 2048},
                 {-5, 1},
                 {(1 << 30) + 1, 1 << 30},
                 {std::numeric_limits<int>::max(), 1 << 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(NextPowerOfTwo(c.input), c.expected) << c.input;
    }
}

TEST(MathfPowers, IsPowerOfTwo) {
    // The usual test x & (x - 1) is 0 for zero as well, so zero needs a check of its own.
    EXPECT_FALSE(IsPowerOfTwo(0));
    EXPECT_TRUE(IsPowerOfTwo(1));
    EXPECT_TRUE(IsPowerOfTwo(64));
    EXPECT_FALSE(IsPowerOfTwo(96));
    EXPECT_FALSE(IsPowerOfTwo(-8));
    // This value has a single bit set, the sign bit, and must still be rejected as negative.
    EXPECT_FALSE(IsPowerOfTwo(std::numeric_limits<int>::min()));
    EXPECT_TRUE(IsPowerOfTwo(1 << 30));
}

} // namespace
} // namespace engine
