/*
 * Tests 4x4 matrices from storage layout through transforms and inverses to projection. Expected
 * points are worked out by hand or taken from a second route, such as a product of single
 * transforms or the quaternion itself. Near compares vectors and NearMatrix whole matrices, while
 * EXPECT_EQ is kept for results where no rounding is expected. Points take the translation and, in
 * MultiplyPoint, the divide by w; vectors take neither. Every test builds its own matrices.
 */
#include "engine/math/Matrix4x4.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using testing::Near;

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected,
                                      float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i) {
        if (std::abs(actual.m[i] - expected.m[i]) > tolerance) {
            // Storage is by column, so i % 4 is the row and i / 4 the column: element 13 is (1,
            // 3).
            return ::testing::AssertionFailure() << "element (" << i % 4 << ", " << i / 4 << ") is "
                                                 << actual.m[i] << ", expected " << expected.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// A perspective-style matrix: w takes -z, so points need the divide.
Matrix4x4 Perspective() {
    Matrix4x4 p;
    p.SetRow(0, Vector4(1.5f, 0.0f, 0.0f, 0.0f));
    p.SetRow(1, Vector4(0.0f, 2.0f, 0.0f, 0.0f));
    // The -0.202 keeps the matrix invertible although its last element is 0: the determinant is
    // 1.5 * 2 * -0.202 = -0.606.
    p.SetRow(2, Vector4(0.0f, 0.0f, -1.02f, -0.202f));
    p.SetRow(3, Vector4(0.0f, 0.0f, -1.0f, 0.0f));
    return p;
}

TEST(Matrix4x4Layout, ColumnMajorWithTranslationInColumnThree) {
    EXPECT_EQ(Matrix4x4(), Matrix4x4::Identity());
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(5.0f, 6.0f, 7.0f));
    // Row r of column c is at index c * 4 + r, so the translation column begins at 3 * 4 = 12.
    EXPECT_EQ(t.m[12], 5.0f);
    EXPECT_EQ(t.m[13], 6.0f);
    EXPECT_EQ(t.m[14], 7.0f);
    EXPECT_EQ(t.Get(0, 3), 5.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(5.0f, 6.0f, 7.0f, 1.0f));
    EXPECT_EQ(t.GetRow(0), Vector4(1.0f, 0.0f, 0.0f, 5.0f));
    Matrix4x4 m;
    m.Set(2, 1, 9.0f);
    EXPECT_EQ(m.m[1 * 4 + 2], 9.0f);
    // Out-of-range indices neither read nor write outside the array.
    m.Set(4, 0, 3.0f);
    m.Set(0, -1, 3.0f);
    // Row and column have to be checked separately. Row 4 of column 0 works out to index 4, which
    // lies inside the array but belongs to (0, 1).
    EXPECT_EQ(m.Get(4, 0), 0.0f);
    EXPECT_EQ(m.Get(-1, 2), 0.0f);
    EXPECT_EQ(m.Transpose().Get(1, 2), 9.0f);
}

TEST(Matrix4x4Transform, TRSScalesThenRotatesThenMoves) {
    // Followed through for the point (1, 0, 0): the scale gives (2, 0, 0), the quarter turn about
    // z gives (0, 2, 0), and the move gives (1, 4, 3).
    const Matrix4x4 m =
        Matrix4x4::TRS(Vector3(1.0f, 2.0f, 3.0f), Quaternion::AngleAxis(90.0f, Vector3::Forward()),
                       Vector3(2.0f, 1.0f, 1.0f));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::Right()), Vector3(1.0f, 4.0f, 3.0f)));
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::Right()), Vector3(1.0f, 4.0f, 3.0f)));
    // A direction is scaled and turned but not moved.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Right()), Vector3(0.0f, 2.0f, 0.0f)));
    // The product reads from right to left: scale, then rotation, then translation.
    const Matrix4x4 composed = Matrix4x4::Translate(Vector3(1.0f, 2.0f, 3.0f)) *
                               Matrix4x4::Rotate(Quaternion::AngleAxis(90.0f, Vector3::Forward())) *
                               Matrix4x4::Scale(Vector3(2.0f, 1.0f, 1.0f));
    EXPECT_TRUE(NearMatrix(m, composed, 1e-6f));
}

TEST(Matrix4x4Transform, ProductAppliesRightOperandFirst) {
    const Matrix4x4 move = Matrix4x4::Translate(Vector3(10.0f, 0.0f, 0.0f));
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::AngleAxis(90.0f, Vector3::Forward()));
    // Turning first gives (0, 1, 0) and then (10, 1, 0). In the other order the point moves to
    // (11, 0, 0) and is then swung round to (0, 11, 0).
    EXPECT_TRUE(Near((move * turn).MultiplyPoint(Vector3::Right()), Vector3(10.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(Near((turn * move).MultiplyPoint(Vector3::Right()), Vector3(0.0f, 11.0f, 0.0f)));
    const Vector3 p{0.5f, -2.0f, 4.0f};
    EXPECT_TRUE(Near((move * turn).MultiplyPoint(p), move.MultiplyPoint(turn.MultiplyPoint(p))));
    // The w of 1 makes the translation count; with 0 the vector would only be turned.
    const Vector4 v = (move * turn) * Vector4(Vector3::Right(), 1.0f);
    EXPECT_TRUE(Near(v.XYZ(), Vector3(10.0f, 1.0f, 0.0f)));
    EXPECT_EQ(v.w, 1.0f);
}

TEST(Matrix4x4Transform, RotateMatchesQuaternion) {
    const Quaternion q = Quaternion::Euler(25.0f, -60.0f, 130.0f);
    const Matrix4x4 r = Matrix4x4::Rotate(q);
    const Vector3 samples[] = {Vector3::Right(), Vector3::Up(), Vector3(1.0f, -2.0f, 0.5f)};
    for (const Vector3& v : samples) {
        // Ties the matrix to the quaternion it was built from, so both must agree on direction and
        // handedness.
        EXPECT_TRUE(Near(r.MultiplyVector(v), q * v)) << v;
    }
    // A determinant of 1 means that the rotation neither scales nor mirrors.
    EXPECT_NEAR(r.Determinant(), 1.0f, 1e-5f);
}

TEST(Matrix4x4Inverse, ProductWithInverseIsIdentity) {
    // The rows include uneven scale, a mirroring scale with negative determinant, and
    // Perspective(), whose last row is not (0, 0, 0, 1). An inverse that handles only affine
    // matrices would fail on that one.
    const Matrix4x4 cases[] = {
        Matrix4x4::Identity(),
        Matrix4x4::TRS(Vector3(1.0f, -2.0f, 3.0f), Quaternion::Euler(30.0f, 45.0f, 60.0f),
                       Vector3::One()),
        Matrix4x4::TRS(Vector3(-100.0f, 40.0f, 0.5f), Quaternion::Euler(-10.0f, 200.0f, 5.0f),
                       Vector3(2.0f, 0.5f, 3.0f)),
        Matrix4x4::TRS(Vector3(0.0f, 0.0f, 10.0f), Quaternion::Identity(),
                       Vector3(-1.0f, 1.0f, 1.0f)),
        Matrix4x4::Ortho(-4.0f, 4.0f, -3.0f, 3.0f, 0.3f, 100.0f),
        Perspective(),
    };
    for (const Matrix4x4& m : cases) {
        Matrix4x4 inverse;
        ASSERT_TRUE(m.TryInverse(inverse));
        // Both orders are checked, as matrix products depend on order.
        EXPECT_TRUE(NearMatrix(m * inverse, Matrix4x4::Identity()));
        EXPECT_TRUE(NearMatrix(inverse * m, Matrix4x4::Identity()));
        // Tolerance 0: Inverse and TryInverse must agree exactly.
        EXPECT_TRUE(NearMatrix(m.Inverse(), inverse, 0.0f));
        EXPECT_NEAR(m.Determinant() * inverse.Determinant(), 1.0f, 1e-4f);
    }
    const Matrix4x4 m =
        Matrix4x4::TRS(Vector3(3.0f, 1.0f, -2.0f), Quaternion::Euler(10.0f, 20.0f, 30.0f),
                       Vector3(2.0f, 2.0f, 2.0f));
    const Vector3 p{1.0f, 2.0f, 3.0f};
    // MultiplyPoint3x4 is enough here, since the inverse of an affine matrix is affine too. The
    // looser tolerance covers the error of the inverse and of two products.
    EXPECT_TRUE(Near(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
}

TEST(Matrix4x4Inverse, SingularGivesZeroAndFalse) {
    const Matrix4x4 flat = Matrix4x4::Scale(Vector3(1.0f, 0.0f, 1.0f));
    // Starts as identity so that the zero matrix below shows that TryInverse writes its output
    // even when it returns false.
    Matrix4x4 inverse = Matrix4x4::Identity();
    EXPECT_FALSE(flat.TryInverse(inverse));
    EXPECT_EQ(inverse, Matrix4x4::Zero());
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
    EXPECT_EQ(Matrix4x4::Zero().Inverse(), Matrix4x4::Zero());
    EXPECT_EQ(flat.Determinant(), 0.0f);
}

TEST(Matrix4x4Inverse, DeterminantAndTranspose) {
    EXPECT_NEAR(Matrix4x4::Scale(Vector3(2.0f, 3.0f, 4.0f)).Determinant(), 24.0f, 1e-5f);
    // Mirroring one axis flips the sign of the determinant.
    EXPECT_NEAR(Matrix4x4::Scale(Vector3(-1.0f, 1.0f, 1.0f)).Determinant(), -1.0f, 1e-6f);
    const Matrix4x4 p = Perspective();
    EXPECT_NEAR(p.Determinant(), p.Transpose().Determinant(), 1e-6f);
    // Transposing only moves elements, so the comparison can be exact.
    EXPECT_EQ(p.Transpose().Transpose(), p);
    EXPECT_EQ(p.Transpose().GetColumn(3), p.GetRow(3));
}

TEST(Matrix4x4Projection, OrthoMapsBoxOntoUnitCube) {
    // The view looks along -z: the near distance 0.3 is the plane z = -0.3 and maps to -1, and z =
    // -100 maps to +1. Halfway, (0.3 + 100) / 2 = 50.15, maps to 0.
    const Matrix4x4 o = Matrix4x4::Ortho(-4.0f, 4.0f, -3.0f, 3.0f, 0.3f, 100.0f);
    const struct {
        Vector3 point;
        Vector3 expected;
    } cases[] = {
        {{-4.0f, -3.0f, -0.3f}, {-1.0f, -1.0f, -1.0f}},
        {{4.0f, 3.0f, -100.0f}, {1.0f, 1.0f, 1.0f}},
        {{0.0f, 0.0f, -50.15f}, {0.0f, 0.0f, 0.0f}},
        {{2.0f, -1.5f, -0.3f}, {0.5f, -0.5f, -1.0f}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(o.MultiplyPoint(c.point), c.expected)) << c.point;
    }
    // With the origin in a corner, x = 400 is the middle of 800 and maps to 0, and y = 150 gives 2
    // * 150 / 600 - 1 = -0.5.
    const Matrix4x4 offCentre = Matrix4x4::Ortho(0.0f, 800.0f, 0.0f, 600.0f, -1.0f, 1.0f);
    EXPECT_TRUE(
        Near(offCentre.MultiplyPoint(Vector3(400.0f, 150.0f, 0.0f)), Vector3(0.0f, -0.5f, 0.0f)));
    // A box with no width or no depth would divide by zero, so the result is the identity.
    EXPECT_EQ(Matrix4x4::Ortho(1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f), Matrix4x4::Identity());
    EXPECT_EQ(Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, 5.0f, 5.0f), Matrix4x4::Identity());
}

TEST(Matrix4x4Projection, MultiplyPointDividesByW) {
    Matrix4x4 m;
    // Changes the identity's last row to (0, 0, -1, 0), so w = -z. The point (2, 4, -2) has w = 2
    // and comes out as (1, 2, -1).
    m.Set(3, 2, -1.0f);
    m.Set(3, 3, 0.0f);
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3(2.0f, 4.0f, -2.0f)), Vector3(1.0f, 2.0f, -1.0f)));
    // The 3x4 form ignores the last row, so the same point comes back undivided.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3(2.0f, 4.0f, -2.0f)), Vector3(2.0f, 4.0f, -2.0f)));
    // w == 0: no divide rather than infinities.
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3(2.0f, 4.0f, 0.0f)), Vector3(2.0f, 4.0f, 0.0f)));
    const Matrix4x4 translate = Matrix4x4::Translate(Vector3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(translate.MultiplyVector(Vector3(1.0f, 2.0f, 3.0f)), Vector3(1.0f, 2.0f, 3.0f));
}

} // namespace
} // namespace engine
