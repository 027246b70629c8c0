/*
 * Pins down how the engine's quaternions behave: Euler order and read-back, rotating vectors,
 * composition, inverse, interpolation, and building rotations from directions. The tests share no
 * state; several walk a table of cases and stream the input into the failure message. Because q
 * and -q describe the same rotation, results are often judged by SameRotation or by where they
 * send known vectors, with components compared directly only where the exact value matters. Angles
 * are in degrees, and a positive turn about up carries forward to right.
 */
#include "engine/math/Quaternion.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::Near;
using testing::SameAngles;
using testing::SameRotation;

struct EulerCase {
    Vector3 input;
    Vector3 readBack;
};

// Angles read back are wrapped by whole turns, so -30 returns as 330 and 370 as 10. A tilt beyond
// 90 is folded as well: for (-100, 20, 30) the tilt becomes -180 + 100 = -80, reported as 280,
// while y and z each gain 180 and become 200 and 210.
TEST(QuaternionEuler, RoundTripsReadBackInZeroTo360) {
    const EulerCase cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{30.0f, 45.0f, 60.0f}, {30.0f, 45.0f, 60.0f}},
        {{-30.0f, 0.0f, 0.0f}, {330.0f, 0.0f, 0.0f}},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},
        {{0.0f, 0.0f, -45.0f}, {0.0f, 0.0f, 315.0f}},
        {{10.0f, 370.0f, 0.0f}, {10.0f, 10.0f, 0.0f}},
        {{45.0f, 720.0f, -720.0f}, {45.0f, 0.0f, 0.0f}},
        {{270.0f, 30.0f, 0.0f}, {270.0f, 30.0f, 0.0f}},
        {{80.0f, 200.0f, 300.0f}, {80.0f, 200.0f, 300.0f}},
        {{0.0f, 180.0f, 0.0f}, {0.0f, 180.0f, 0.0f}},
        {{0.0f, 0.0f, 180.0f}, {0.0f, 0.0f, 180.0f}},
        // A tilt past 90 comes back as the equivalent tilt below 90, turned round.
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
        {{180.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 180.0f}},
        {{-100.0f, 20.0f, 30.0f}, {280.0f, 200.0f, 210.0f}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 angles = q.EulerAngles();
        EXPECT_TRUE(SameAngles(angles, c.readBack)) << "Euler" << c.input;
        // The range is half-open, so 360 itself must not come back. A tiny negative angle is the
        // hard case: -1e-6f + 360.0f rounds to exactly 360.0f, because floats of that size are
        // about 3e-5 apart.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f) << c.input;
            EXPECT_LT(angles[i], 360.0f) << c.input;
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q)) << "Euler" << c.input;
    }
}

// With x at plus or minus 90 only one combination of y and z can be recovered, so z is reported as
// 0 and y takes the whole turn. At 90 that is y - z: 30 - 40 = -10, read back as 350. At -90 it is
// y + z: 30 + 40 = 70. The row at 89.99 shows that tilts very near the pole are handled the same
// way.
TEST(QuaternionEuler, GimbalLockPutsTheWholeTurnInY) {
    const EulerCase cases[] = {
        // At x = 90 the z turn and the y turn act about the same axis in opposite senses.
        {{90.0f, 30.0f, 40.0f}, {90.0f, 350.0f, 0.0f}},
        {{-90.0f, 30.0f, 40.0f}, {270.0f, 70.0f, 0.0f}},
        {{90.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},
        {{89.99f, 10.0f, 20.0f}, {89.99f, 350.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 angles = q.EulerAngles();
        EXPECT_TRUE(SameAngles(angles, c.readBack, 0.02f)) << angles << " from " << c.input;
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q, 0.02f)) << c.input;
    }
}

TEST(QuaternionEuler, TurnsAboutZThenXThenYInWorldAxes) {
    const Quaternion expected = Quaternion::AngleAxis(50.0f, Vector3::Up()) *
                                Quaternion::AngleAxis(20.0f, Vector3::Right()) *
                                Quaternion::AngleAxis(70.0f, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(20.0f, 50.0f, 70.0f), expected, 1e-3f));
    // x first would leave up on +z; y after x carries it to +x.
    EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 90.0f, 0.0f) * Vector3::Up(), Vector3::Right()));
    EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 90.0f, 0.0f) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::Right(), Vector3::Back()));
    EXPECT_TRUE(Near(Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3::Right(), Vector3::Up()));
}

TEST(QuaternionEuler, ReadsBackFromUnnormalisedQuaternion) {
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    // Scaling by 3 multiplies any product of two components by 9. The sine of the 10 degree tilt
    // is a sum of such products, so without allowing for the squared length 0.174 would become
    // about 1.56, outside the range of asin.
    const Quaternion scaled{q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f};
    EXPECT_TRUE(SameAngles(scaled.EulerAngles(), Vector3(10.0f, 20.0f, 30.0f)));
}

struct RotateCase {
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
};

// A turn of 120 about (1, 1, 1) cycles the axes, so x goes to y. The axis (0, 0, 5) shows that
// axis length does not affect the angle, and its input of length 2 keeps that length. A zero axis
// names nothing to turn about, so the vector comes back unchanged.
TEST(QuaternionRotate, RotatesVectorsByRightHandRule) {
    const RotateCase cases[] = {
        {Quaternion::AngleAxis(90.0f, Vector3::Forward()), Vector3::Right(), Vector3::Up()},
        {Quaternion::AngleAxis(90.0f, Vector3::Up()), Vector3::Forward(), Vector3::Right()},
        {Quaternion::AngleAxis(90.0f, Vector3::Right()), Vector3::Up(), Vector3::Forward()},
        {Quaternion::AngleAxis(180.0f, Vector3::Up()), Vector3::Right(), Vector3::Left()},
        {Quaternion::AngleAxis(120.0f, Vector3(1.0f, 1.0f, 1.0f)), Vector3::Right(), Vector3::Up()},
        {Quaternion::AngleAxis(-90.0f, Vector3(0.0f, 0.0f, 5.0f)), Vector3(0.0f, 2.0f, 0.0f),
         Vector3(2.0f, 0.0f, 0.0f)},
        {Quaternion::Identity(), Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f)},
        {Quaternion::AngleAxis(45.0f, Vector3::Zero()), Vector3(1.0f, 2.0f, 3.0f),
         Vector3(1.0f, 2.0f, 3.0f)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(c.rotation * c.input, c.expected)) << c.rotation;
    }
}

TEST(QuaternionCompose, ProductAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::Right());
    // pitch first turns forward down; yaw leaves down alone.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
    // yaw first turns forward right; pitch leaves right alone.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
    const Vector3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
    Quaternion q = yaw;
    // Compound multiplication appends on the right, so the newly multiplied pitch acts before the
    // yaw that q already holds.
    q *= pitch;
    EXPECT_TRUE(SameRotation(q, yaw * pitch));
}

TEST(QuaternionBasics, DefaultIsIdentityAndInverseUndoes) {
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
    const Quaternion q = Quaternion::Euler(15.0f, 70.0f, -35.0f);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity(), 1e-3f));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity(), 1e-3f));
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    // Inverse of a scaled quaternion still undoes it; zero gives identity, not NaN.
    const Quaternion scaled{q.x * 2.0f, q.y * 2.0f, q.z * 2.0f, q.w * 2.0f};
    // The squared length of scaled is 4, so multiplying by the conjugate alone would give w = 4.
    // Getting 1 requires Inverse to divide by that squared length.
    const Quaternion product = scaled * Quaternion::Inverse(scaled);
    EXPECT_NEAR(product.w, 1.0f, 1e-5f);
    EXPECT_EQ(Quaternion::Inverse(Quaternion(0.0f, 0.0f, 0.0f, 0.0f)), Quaternion::Identity());
    EXPECT_EQ(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).Normalized(), Quaternion::Identity());
}

TEST(QuaternionBasics, AngleAndAngleAxis) {
    const Quaternion q30 = Quaternion::AngleAxis(30.0f, Vector3::Up());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q30), 30.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(q30, q30), 0.0f, 1e-4f);
    // Negating all four components leaves the rotation unchanged, so the angle must be 0. The raw
    // dot product is -1, which without an absolute value would read as 2 * acos(-1) = 360 degrees.
    const Quaternion negated{-q30.x, -q30.y, -q30.z, -q30.w};
    EXPECT_NEAR(Quaternion::Angle(q30, negated), 0.0f, 1e-4f);
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(270.0f, Vector3::Up())),
        90.0f, 1e-3f);
    // For 0.01 degrees the dot product is about 1 - 4e-9, which rounds to 1 in float, so a plain
    // acos would return 0. The tolerance demands a method that keeps small angles.
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up())),
        0.01f, 1e-5f);

    float degrees = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(70.0f, Vector3(0.0f, 0.0f, 2.0f)).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 70.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, Vector3::Forward()));
    // The identity has no axis of its own, so right is the fixed fallback. The variables are
    // reused, so this call must also overwrite the 70 degrees and forward axis left by the
    // previous one.
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_EQ(axis, Vector3::Right());
}

TEST(QuaternionBasics, EqualityTreatsNegatedAsSameRotation) {
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_FALSE(q == Quaternion::Euler(10.0f, 21.0f, 30.0f));
    EXPECT_TRUE(q != Quaternion::Identity());
}

TEST(QuaternionInterpolation, MidpointsAndConstantSpeed) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::Up());
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::Up())));
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::Up())));
    // The midpoint cannot tell Slerp from Lerp, since both give 45 there by symmetry. At a quarter
    // they part: constant speed gives 22.5, a normalised linear blend about 21.6.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 22.5f, 1e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b));
    // Clamped and unclamped.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, -1.0f), a));
    const Quaternion c = Quaternion::AngleAxis(40.0f, Vector3::Up());
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, c, 2.0f),
                             Quaternion::AngleAxis(80.0f, Vector3::Up())));
    // Nearly equal inputs take the linear path and stay accurate.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::AngleAxis(1.0f, Vector3::Up()), 0.5f),
                             Quaternion::AngleAxis(0.5f, Vector3::Up()), 1e-3f));
    const Quaternion s = Quaternion::Slerp(Quaternion::Euler(10.0f, 0.0f, 0.0f),
                                           Quaternion::Euler(0.0f, 80.0f, 0.0f), 0.3f);
    EXPECT_NEAR(Quaternion::Dot(s, s), 1.0f, 1e-5f);
}

TEST(QuaternionInterpolation, NegatedTargetStillTakesShorterArc) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::Up());
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    // The dot product is -cos 45, about -0.707. If it were not negative, the expectations below
    // could pass without the target's sign ever mattering, so the test stops here.
    ASSERT_LT(Quaternion::Dot(a, negatedB), 0.0f);
    const Quaternion quarter = Quaternion::AngleAxis(22.5f, Vector3::Up());
    const Quaternion half = Quaternion::AngleAxis(45.0f, Vector3::Up());
    // Without flipping the target's sign the path would cover 270 degrees, and its midpoint would
    // lie 135 degrees the wrong way round instead of at 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f), half));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negatedB, 0.5f), half));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, negatedB, 0.25f), quarter));
    EXPECT_TRUE(SameRotation(Quaternion::LerpUnclamped(a, negatedB, 0.5f), half));
    // The blend stays next to a rather than swinging through the other hemisphere.
    EXPECT_GT(Quaternion::Dot(Quaternion::Slerp(a, negatedB, 0.5f), a), 0.0f);
}

TEST(QuaternionInterpolation, RotateTowardsStepsAndArrivesExactly) {
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3::Up());
    EXPECT_NEAR(Quaternion::Angle(from, Quaternion::RotateTowards(from, to, 30.0f)), 30.0f, 1e-3f);
    const Quaternion arrived = Quaternion::RotateTowards(from, to, 200.0f);
    // The 200 degree limit exceeds the 90 degree gap, so the result must be the target itself.
    // Components are compared one by one because quaternion equality would also accept the negated
    // target.
    EXPECT_EQ(arrived.x, to.x);
    EXPECT_EQ(arrived.y, to.y);
    EXPECT_EQ(arrived.z, to.z);
    EXPECT_EQ(arrived.w, to.w);
    const Quaternion negatedTo{-to.x, -to.y, -to.z, -to.w};
    const Quaternion step = Quaternion::RotateTowards(from, negatedTo, 30.0f);
    EXPECT_TRUE(SameRotation(step, Quaternion::AngleAxis(30.0f, Vector3::Up())));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5.0f), to));
}

TEST(QuaternionFromTo, MapsFromOntoToIncludingOppositeVectors) {
    // Inputs need not have unit length. For exactly opposite vectors the cross product is zero and
    // gives no axis, so a perpendicular one must be chosen. Near-opposites are as delicate: for
    // right and (-1, 1e-3, 0) the sum 1 + dot is about 5e-7, only some eight float steps from
    // zero, and with 1e-4 it is lost in rounding.
    const struct {
        Vector3 from;
        Vector3 to;
    } cases[] = {
        {Vector3::Right(), Vector3::Up()},
        {Vector3::Forward(), Vector3(1.0f, 1.0f, 0.0f)},
        {Vector3(1.0f, 2.0f, 3.0f), Vector3(-3.0f, 0.5f, 2.0f)},
        {Vector3::Up(), Vector3::Up()},
        {Vector3::Right(), Vector3::Left()},
        {Vector3::Up(), Vector3::Down()},
        {Vector3::Forward(), Vector3::Back()},
        {Vector3(1.0f, 2.0f, 3.0f), Vector3(-2.0f, -4.0f, -6.0f)},
        {Vector3::Right(), Vector3(-1.0f, 1e-4f, 0.0f)},
        {Vector3(0.0f, 1.0f, 1e-4f), Vector3(0.0f, -1.0f, -1e-4f)},
        // Nearly opposite, where the cross product has lost its direction.
        {Vector3::Right(), Vector3(-1.0f, 1e-3f, 0.0f)},
        {Vector3::Up(), Vector3(1e-3f, -1.0f, 2e-4f)},
        {Vector3(0.3f, -0.4f, 0.5f), Vector3(-0.3f, 0.4001f, -0.5f)},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f) << c.from << " -> " << c.to;
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 2e-6f))
            << c.from << " -> " << c.to;
    }
}

TEST(QuaternionFromTo, OppositeHorizontalTurnsAboutUpAndZeroGivesIdentity) {
    // Flipping a sprite from facing right to facing left keeps it upright.
    const Quaternion flip = Quaternion::FromToRotation(Vector3::Right(), Vector3::Left());
    // Any axis perpendicular to right gives a valid half turn from right to left, but one about
    // forward would send up to down. A second vector is therefore needed to check which axis was
    // chosen.
    EXPECT_TRUE(Near(flip * Vector3::Up(), Vector3::Up()));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up(), Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionLookRotation, MapsForwardAndKeepsUpInPlane) {
    const struct {
        Vector3 forward;
        Vector3 up;
        // The up hint made perpendicular to forward and normalised: for forward (0, 0, 3) and up
        // (0, 1, 1) the z part is removed, leaving (0, 1, 0).
        Vector3 expectedUp;
    } cases[] = {
        {Vector3::Forward(), Vector3::Up(), Vector3::Up()},
        {Vector3::Right(), Vector3::Up(), Vector3::Up()},
        {Vector3::Back(), Vector3::Up(), Vector3::Up()},
        {Vector3::Up(), Vector3::Back(), Vector3::Back()},
        {Vector3(0.0f, 0.0f, 3.0f), Vector3(0.0f, 1.0f, 1.0f), Vector3::Up()},
        {Vector3::Forward(), Vector3::Right(), Vector3::Right()},
        {Vector3::Left(), Vector3::Down(), Vector3::Down()},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized(), 1e-5f)) << c.forward;
        EXPECT_TRUE(Near(q * Vector3::Up(), c.expectedUp, 1e-5f)) << c.forward << " up " << c.up;
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
    const Vector3 f = Vector3(1.0f, 2.0f, 3.0f).Normalized();
    const Quaternion q = Quaternion::LookRotation(f);
    EXPECT_TRUE(Near(q * Vector3::Forward(), f));
    // A level right vector rules out a sideways tilt, but a view rolled by 180 degrees would pass
    // too. The next check excludes that by requiring up to lean upward.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), Vector3::Up()), 0.0f, 1e-5f);
    EXPECT_GT(Vector3::Dot(q * Vector3::Up(), Vector3::Up()), 0.0f);
}

TEST(QuaternionLookRotation, DegenerateInputs) {
    // Up parallel to forward: forward is still honoured.
    const Quaternion q = Quaternion::LookRotation(Vector3::Up(), Vector3::Up());
    // Only forward is checked, because with up parallel to it their cross product is zero and the
    // roll about forward is left open.
    EXPECT_TRUE(Near(q * Vector3::Forward(), Vector3::Up()));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    const Quaternion noUp = Quaternion::LookRotation(Vector3::Right(), Vector3::Zero());
    EXPECT_TRUE(Near(noUp * Vector3::Forward(), Vector3::Right()));
}

} // namespace
} // namespace engine
