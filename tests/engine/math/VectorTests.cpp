/*
 * Checks the float and integer vector types: construction and conversion, arithmetic, length,
 * angles, interpolation, projection and rounding. The tests hold their own values and can run in
 * any order. Exact equality is used where the arithmetic is exact in float or a result must be the
 * target itself, and Near or a tolerance where roots and divisions round. Degenerate inputs, such
 * as zero vectors, zero divisors and a zero time step, are expected to give defined results
 * instead of NaN.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

using testing::Near;

TEST(Vector, DefaultsAreZeroAndConversionsKeepComponents) {
    EXPECT_EQ(Vector2(), Vector2::Zero());
    EXPECT_EQ(Vector3(), Vector3::Zero());
    EXPECT_EQ(Vector4(), Vector4::Zero());
    EXPECT_EQ(Vector2Int(), Vector2Int::Zero());

    // Copy initialisation compiles only because the conversion is implicit. The narrowing
    // direction, on the next lines, is written out as an explicit construction.
    const Vector3 fromTwo = Vector2(1.0f, 2.0f);
    EXPECT_EQ(fromTwo, Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(Vector2(Vector3(1.0f, 2.0f, 3.0f)), Vector2(1.0f, 2.0f));
    EXPECT_EQ(Vector4(Vector3(1.0f, 2.0f, 3.0f)), Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(Vector4(1.0f, 2.0f, 3.0f, 4.0f).XYZ(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Vector, ArithmeticAndCompoundForms) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v + Vector3(1.0f, 1.0f, 1.0f), Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(v - Vector3(1.0f, 1.0f, 1.0f), Vector3(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(-v, Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(v * 2.0f, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(2.0f * v, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2.0f, 0.0f, -1.0f)), Vector3(2.0f, 0.0f, -3.0f));
    // The running value is (2, 3, 4), then (4, 6, 8), then (3, 5, 7), and dividing by 0.5 doubles
    // it to (6, 10, 14). All steps are exact in float.
    v += Vector3::One();
    v *= 2.0f;
    v -= Vector3(1.0f, 1.0f, 1.0f);
    v /= 0.5f;
    EXPECT_EQ(v, Vector3(6.0f, 10.0f, 14.0f));

    Vector2 w{3.0f, 4.0f};
    w *= Vector2(2.0f, 0.5f);
    EXPECT_EQ(w, Vector2(6.0f, 2.0f));
    // The two y values lie only about four float steps apart, so equality must be exact or have a
    // tolerance below 1e-6.
    EXPECT_NE(w, Vector2(6.0f, 2.000001f));
}

TEST(Vector, IndexOperator) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(v[2], 3.0f);
    v[1] = 7.0f;
    EXPECT_EQ(v.y, 7.0f);
    Vector4 f{1.0f, 2.0f, 3.0f, 4.0f};
    f[3] = 9.0f;
    EXPECT_EQ(f.w, 9.0f);
    Vector2 t{5.0f, 6.0f};
    t[0] = 1.0f;
    EXPECT_EQ(t, Vector2(1.0f, 6.0f));
}

TEST(Vector, MagnitudeAndNormalize) {
    EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).Magnitude(), 7.0f);
    EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).SqrMagnitude(), 49.0f);
    EXPECT_FLOAT_EQ(Vector4(1.0f, 1.0f, 1.0f, 1.0f).Magnitude(), 2.0f);
    EXPECT_TRUE(Near(Vector3(0.0f, 0.0f, 5.0f).Normalized(), Vector3::Forward()));
    // Too short to have a direction: zero, never NaN.
    EXPECT_EQ(Vector3(1e-7f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector4::Zero().Normalized(), Vector4::Zero());
    Vector2 v{0.0f, -3.0f};
    v.Normalize();
    EXPECT_EQ(v, Vector2::Down());
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::Zero(), Vector3(0.0f, 3.0f, 4.0f)), 5.0f);
}

TEST(Vector, CrossFollowsRightHandRule) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_FLOAT_EQ(Vector2::Cross(Vector2::Right(), Vector2::Up()), 1.0f);
    // Evaluated while compiling, so Dot and the constructor must stay constexpr: 4 + 10 + 18 = 32.
    static_assert(Vector3::Dot(Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, 5.0f, 6.0f)) == 32.0f);
}

struct AngleCase {
    Vector3 from;
    Vector3 to;
    float unsignedDegrees;
};

// A zero vector has no direction, and its angle is defined as 0. For the small angle at the end
// the cosine is about 1 - 5e-9, which rounds to 1 in float, so a plain acos would give 0 instead
// of 0.0057 degrees.
TEST(Vector, AngleIsUnsignedDegrees) {
    const AngleCase cases[] = {
        {Vector3::Right(), Vector3::Up(), 90.0f},
        {Vector3::Right(), Vector3::Left(), 180.0f},
        {Vector3::Right(), Vector3::Right(), 0.0f},
        {Vector3::Right(), Vector3(1.0f, 1.0f, 0.0f), 45.0f},
        {Vector3(2.0f, 0.0f, 0.0f), Vector3(-1.0f, 0.0f, 1.0f), 135.0f},
        {Vector3::Zero(), Vector3::Up(), 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.unsignedDegrees, 1e-4f) << c.from << c.to;
        // The flat version must agree with the 3D one once z is dropped. The expected column
        // cannot be used here: (2, 0, 0) and (-1, 0, 1) are 135 degrees apart, but their x and y
        // parts are 180 apart.
        EXPECT_NEAR(
            Vector2::Angle(Vector2(c.from.x, c.from.y), Vector2(c.to.x, c.to.y)),
            Vector3::Angle(Vector3(c.from.x, c.from.y, 0.0f), Vector3(c.to.x, c.to.y, 0.0f)),
            1e-4f);
    }
    // Small angles keep their precision.
    EXPECT_NEAR(Vector3::Angle(Vector3::Right(), Vector3(1.0f, 1e-4f, 0.0f)), 0.0057296f, 1e-6f);
}

TEST(Vector, SignedAngles) {
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f);
    // Just past the half turn the sign flips. The target lies 0.0573 degrees below the negative x
    // axis, so the angle is -180 + 0.0573 rather than a value near +180.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2(-1.0f, -1e-3f)), -179.94270f, 1e-3f);
    // Positive when Cross(from, to) points along the axis.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Right(), Vector3::Up(), Vector3::Forward()),
                    90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()),
                    -90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Right(), Vector3::Back(), Vector3::Up()), 90.0f);
}

TEST(Vector, InterpolationAndStepping) {
    const Vector3 a{0.0f, 0.0f, 0.0f};
    const Vector3 b{10.0f, -10.0f, 4.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5.0f, -5.0f, 2.0f));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20.0f, -20.0f, 8.0f));
    EXPECT_EQ(Vector2::Lerp(Vector2::Zero(), Vector2::One(), 3.0f), Vector2::One());

    EXPECT_TRUE(
        Near(Vector3::MoveTowards(a, Vector3(0.0f, 10.0f, 0.0f), 3.0f), Vector3(0.0f, 3.0f, 0.0f)));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 100.0f), b);
    // Start and target coincide, so the distance is zero and must not be used as a divisor for the
    // direction.
    EXPECT_EQ(Vector3::MoveTowards(b, b, 1.0f), b);
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::Zero(), Vector2(3.0f, 4.0f), 2.5f),
                     Vector2(1.5f, 2.0f)));
    EXPECT_EQ(Vector4::MoveTowards(Vector4(), Vector4(0.0f, 0.0f, 0.0f, 8.0f), 2.0f),
              Vector4(0.0f, 0.0f, 0.0f, 2.0f));
}

TEST(Vector, ClampMagnitude) {
    EXPECT_TRUE(
        Near(Vector3::ClampMagnitude(Vector3(0.0f, 10.0f, 0.0f), 2.0f), Vector3(0.0f, 2.0f, 0.0f)));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 1.0f, 0.0f), 2.0f), Vector3(0.0f, 1.0f, 0.0f));
    // A negative limit must not flip the vector.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 1.0f, 0.0f), -2.0f), Vector3::Zero());
    EXPECT_TRUE(Near(Vector2::ClampMagnitude(Vector2(3.0f, 4.0f), 1.0f), Vector2(0.6f, 0.8f)));
}

TEST(Vector, ReflectPerpendicularAndProjection) {
    EXPECT_EQ(Vector2::Reflect(Vector2(1.0f, -1.0f), Vector2::Up()), Vector2(1.0f, 1.0f));
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -2.0f, 3.0f), Vector3::Up()),
              Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Up()), Vector2::Left());
    // The axis has length 2, so the projection must divide by its squared length: dot 8 / 4 = 2,
    // and 2 * (0, 2, 0) = (0, 4, 0).
    EXPECT_TRUE(Near(Vector3::Project(Vector3(3.0f, 4.0f, 5.0f), Vector3(0.0f, 2.0f, 0.0f)),
                     Vector3(0.0f, 4.0f, 0.0f)));
    EXPECT_EQ(Vector3::Project(Vector3(3.0f, 4.0f, 5.0f), Vector3::Zero()), Vector3::Zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(3.0f, 4.0f, 5.0f), Vector3::Up()),
                     Vector3(3.0f, 0.0f, 5.0f)));
    EXPECT_EQ(Vector3::Min(Vector3(1.0f, 5.0f, -1.0f), Vector3(2.0f, 3.0f, -4.0f)),
              Vector3(1.0f, 3.0f, -4.0f));
    EXPECT_EQ(Vector2::Max(Vector2(1.0f, 5.0f), Vector2(2.0f, 3.0f)), Vector2(2.0f, 5.0f));
}

TEST(Vector, SmoothDampReachesTargetWithoutOvershoot) {
    const Vector3 target{4.0f, -2.0f, 1.0f};
    Vector3 position;
    Vector3 velocity;
    // The same velocity variable goes into each call and carries the motion between steps. In
    // total 300 * 0.02 = 6 seconds pass, thirty times the smoothing time of 0.2, which leaves
    // ample time to settle.
    for (int i = 0; i < 300; ++i) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.2f, 0.02f);
        // This dot product starts at -(16 + 4 + 1) = -21 and rises towards 0 on the approach. A
        // positive value means the position has gone beyond the target along its direction, and
        // 1e-4 allows for rounding.
        ASSERT_LE(Vector3::Dot(position - target, target), 1e-4f) << "passed the target at " << i;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));

    Vector2 flat;
    Vector2 flatVelocity{1.0f, 1.0f};
    // A zero time step must change neither position nor velocity; deriving a velocity by dividing
    // by that step would produce NaN or infinity.
    EXPECT_EQ(Vector2::SmoothDamp(flat, Vector2::One(), flatVelocity, 0.2f, 0.0f), flat);
    EXPECT_EQ(flatVelocity, Vector2(1.0f, 1.0f));
    // The last argument caps the speed at 3. Fifty steps of 0.02 make one second, so at most about
    // 3 units can be covered although the target is 100 away.
    for (int i = 0; i < 50; ++i) {
        flat = Vector2::SmoothDamp(flat, Vector2(100.0f, 0.0f), flatVelocity, 0.1f, 0.02f, 3.0f);
    }
    EXPECT_LE(flat.Magnitude(), 3.0f * 1.0f + 0.1f);
}

TEST(VectorInt, ArithmeticAndSafeLimits) {
    EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4), Vector2Int(4, 6));
    EXPECT_EQ(Vector2Int(1, 2) * 3, Vector2Int(3, 6));
    // Integer division truncates toward zero, so -7 / 2 is -3, whereas FloorToInt rounds downward.
    EXPECT_EQ(Vector2Int(7, -7) / 2, Vector2Int(3, -3));
    EXPECT_EQ(Vector2Int(7, 7) / 0, Vector2Int::Zero());
    EXPECT_EQ(Vector3Int(1, 2, 3) / 0, Vector3Int::Zero());
    // One square is already 2500000000, beyond the int maximum of 2147483647, so the components
    // must be widened before multiplying.
    EXPECT_EQ(Vector2Int(50000, 50000).SqrMagnitude(), 5000000000LL);
    EXPECT_FLOAT_EQ(Vector2Int(3, 4).Magnitude(), 5.0f);
    // The difference between the two limits does not fit in an int either, so the subtraction has
    // to happen in a wider type.
    EXPECT_FLOAT_EQ(Vector2Int::Distance(Vector2Int(std::numeric_limits<int>::min(), 0),
                                         Vector2Int(std::numeric_limits<int>::max(), 0)),
                    4294967295.0f);
    EXPECT_FLOAT_EQ(Vector3Int::Distance(Vector3Int(1, 2, 3), Vector3Int(3, 5, 9)), 7.0f);
    Vector2Int clamped{-5, 20};
    clamped.Clamp(Vector2Int(0, 0), Vector2Int(10, 10));
    EXPECT_EQ(clamped, Vector2Int(0, 10));
    EXPECT_EQ(Vector2Int(2, 3).ToVector2(), Vector2(2.0f, 3.0f));
    EXPECT_EQ(Vector3Int(Vector2Int(2, 3)), Vector3Int(2, 3, 0));
}

TEST(VectorInt, RoundingFromFloatVectors) {
    const Vector2 v{1.5f, -1.5f};
    EXPECT_EQ(Vector2Int::FloorToInt(v), Vector2Int(1, -2));
    EXPECT_EQ(Vector2Int::CeilToInt(v), Vector2Int(2, -1));
    EXPECT_EQ(Vector2Int::RoundToInt(v), Vector2Int(2, -2));
    // Halves go to the even neighbour: 2.5 becomes 2 and 0.5 becomes 0, while 3.5 becomes 4. The
    // values 1.5 and -1.5 alone could not tell this from rounding away from zero.
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, 0.5f)), Vector2Int(2, 0));
    EXPECT_EQ(Vector3Int::RoundToInt(Vector3(2.5f, 3.5f, -0.5f)), Vector3Int(2, 4, 0));
    EXPECT_EQ(Vector3Int::FloorToInt(Vector3(0.9f, -0.1f, 5.0f)), Vector3Int(0, -1, 5));
}

} // namespace
} // namespace engine
