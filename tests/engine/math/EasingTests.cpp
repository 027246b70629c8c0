/*
 * Checks the easing curves through Evaluate, and the mapping between eases and their names. Loops
 * over kEaseCount cover what must hold for every ease, such as exact ends and names that convert
 * back. Two tables then pin single values, and one test compares the in, out and in-out forms of a
 * family with each other. The tests are independent, and failures print the ease by name.
 */
#include "engine/math/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

// Works only while the enumerators run from 0 to kEaseCount - 1 without gaps, because the loops
// count through them by number.
Ease EaseAt(int index) {
    return static_cast<Ease>(index);
}

TEST(Easing, EveryEaseHitsBothEndsExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = EaseAt(i);
        // The ends are compared exactly, which a formula alone may not give: 2^(10t - 10) is 2^-10
        // at t = 0, not 0.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << EaseName(ease);
        // Clamped input, and NaN counts as the start.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 7.0f), 1.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, std::nanf("")), 0.0f) << EaseName(ease);
    }
}

TEST(Easing, NoJumpNextToTheEnds) {
    // The exponential eases stop 2^-10 short of the ends by formula, and the circular ones are
    // steep there, so allow a little.
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = EaseAt(i);
        // The bound has to admit both kinds of curve: InExpo is about 0.00098 here, and OutCirc,
        // sqrt(1 - (t - 1)^2), is about 0.0014.
        EXPECT_NEAR(Evaluate(ease, 1e-6f), 0.0f, 2e-3f) << EaseName(ease);
        EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-6f), 1.0f, 2e-3f) << EaseName(ease);
    }
}

// One table row for Evaluate. The expected value may lie below 0 or above 1, since the back and
// elastic eases overshoot.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Easing, ValuesAtTheMidpoint) {
    // The power eases are easy to verify by hand: InQuint is 0.5^5 = 0.03125 and OutQuint is 1 -
    // 0.03125 = 0.96875. Each in-out form passes through 0.5 at the middle.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},          {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.5f, 0.5f},       {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.5f, 0.5f},      {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},       {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    // An ease added to the enum without a row here fails at this point, before any value is
    // compared.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kEaseCount));
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
    }
}

TEST(Easing, FixedPointsPerFamily) {
    // In-out forms all give 0.5 at the midpoint, which says nothing about their shape, so they are
    // sampled at the quarters. InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125, and at 0.75 it is 1 -
    // 0.03125 = 0.96875. The two OutBounce rows fall on different arcs of the bounce.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.3f, 0.09f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutCubic, 0.2f, 0.488f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InExpo, 0.1f, 0.0019531f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::OutBack, 0.8f, 1.0464506f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InElastic, 0.9f, -0.25f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(Easing, InMirrorsOutAndInOutIsSymmetric) {
    // One row per family. Linear has no in and out forms and is left out.
    const struct {
        Ease in, out, inOut;
        // Back and elastic use their own constants for the in-out form.
        bool inOutIsSqueezedIn;
    } families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    const float samples[] = {0.1f, 0.2f, 0.35f, 0.5f, 0.6f, 0.85f};
    for (const auto& f : families) {
        for (float t : samples) {
            // The in form is the out form turned by half a turn: InQuad at 0.1 is 0.01, and
            // OutQuad at 0.9 is 0.99.
            EXPECT_NEAR(Evaluate(f.in, t), 1.0f - Evaluate(f.out, 1.0f - t), 1e-5f)
                << EaseName(f.in) << " at " << t;
            // The same turn maps an in-out curve onto itself: InOutQuad gives 0.02 at 0.1 and 0.98
            // at 0.9.
            EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-5f)
                << EaseName(f.inOut) << " at " << t;
            if (f.inOutIsSqueezedIn) {
                // The first half is the in curve at half width and half height: InQuad at 0.6 is
                // 0.36, so InOutQuad at 0.3 is 0.18. Together with the symmetry above this also
                // fixes the second half.
                EXPECT_NEAR(Evaluate(f.inOut, t * 0.5f), Evaluate(f.in, t) * 0.5f, 1e-5f)
                    << EaseName(f.inOut) << " at " << t * 0.5f;
            }
        }
    }
}

TEST(Easing, NamesRoundTripExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = EaseAt(i);
        const std::string name = EaseName(ease);
        // An empty name is the answer for an unknown value, so a valid ease must not have one.
        ASSERT_FALSE(name.empty());
        // EaseFromName returns an optional, and an empty one compares unequal to any ease, so a
        // failed lookup fails here too.
        EXPECT_EQ(EaseFromName(name), ease) << name;
    }
    EXPECT_STREQ(EaseName(Ease::InOutQuad), "InOutQuad");
    EXPECT_EQ(EaseFromName("OutBounce"), Ease::OutBounce);
    // Lookup is case-sensitive and needs the whole name: a trailing space or a bare prefix such as
    // InOut finds nothing.
    EXPECT_FALSE(EaseFromName("inquad").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
    EXPECT_FALSE(EaseFromName("Linear ").has_value());
    EXPECT_FALSE(EaseFromName("InOut").has_value());
    // Values past either end of the enum give an empty string and not null, which EXPECT_STREQ
    // tells apart. A check of the upper bound alone would miss -1.
    EXPECT_STREQ(EaseName(static_cast<Ease>(99)), "");
    EXPECT_STREQ(EaseName(static_cast<Ease>(-1)), "");
}

} // namespace
} // namespace engine
