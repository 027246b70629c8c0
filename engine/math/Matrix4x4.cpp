/*
 * Builds transform and projection matrices, applies them to points and directions, and inverts
 * them. Translate, Rotate and Scale all go through TRS with neutral values for the other parts.
 * Determinant and TryInverse share the 2x2 minors from ComputeMinors, and Inverse is TryInverse
 * without the success flag. Products are formed column by column, which matches the column-major
 * storage.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

namespace {

// The 2x2 minors of the top two rows (s) and of the bottom two rows (c); the determinant and
// the inverse are both built from them.
struct Minors {
    // Within s and c the indices 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23. The
    // inverse formulas depend on this order.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    // Laplace expansion along the top two rows: each top minor is multiplied by the bottom minor
    // of the other two columns, so s0 (columns 01) pairs with c5 (columns 23).
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

Minors ComputeMinors(const Matrix4x4& matrix) {
    auto a = [&matrix](int row, int col) { return matrix.m[col * 4 + row]; };
    Minors n{};
    n.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    n.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    n.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    n.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    n.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    n.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    n.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    n.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    n.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    n.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    n.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    n.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    return n;
}

} // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The matrix formulas below hold only for a unit quaternion; any other length would add
    // scaling or shear.
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const Vector4 right{(1.0f - 2.0f * (yy + zz)), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f};
    const Vector4 up{2.0f * (xy - wz), (1.0f - 2.0f * (xx + zz)), 2.0f * (yz + wx), 0.0f};
    const Vector4 forward{2.0f * (xz + wy), 2.0f * (yz - wx), (1.0f - 2.0f * (xx + yy)), 0.0f};
    // Scaling the rotated axes column by column equals multiplying by a scale matrix on the right,
    // so the scale acts along the object's own axes before the turn.
    return {right * scale.x, up * scale.y, forward * scale.z, Vector4(position, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    return TRS(offset, Quaternion::Identity(), Vector3::One());
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    return TRS(Vector3::Zero(), rotation, Vector3::One());
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    return TRS(Vector3::Zero(), Quaternion::Identity(), scale);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    const float width = right - left;
    const float height = top - bottom;
    const float depth = zFar - zNear;
    if (width == 0.0f || height == 0.0f || depth == 0.0f) {
        return Identity();
    }
    // Starts as identity, so the bottom row stays (0, 0, 0, 1) and w is left unchanged.
    Matrix4x4 result;
    result.Set(0, 0, 2.0f / width);
    result.Set(1, 1, 2.0f / height);
    // Negative because visible points have negative z. With zNear 1 and zFar 11 the factor is -0.2
    // and the offset -1.2, so z = -1 maps to -1 and z = -11 to +1.
    result.Set(2, 2, -2.0f / depth);
    result.Set(0, 3, -(right + left) / width);
    result.Set(1, 3, -(top + bottom) / height);
    result.Set(2, 3, -(zFar + zNear) / depth);
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 r = *this * Vector4(point, 1.0f);
    if (r.w == 0.0f) {
        return r.XYZ();
    }
    return r.XYZ() / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    return MultiplyVector(point) + GetColumn(3).XYZ();
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// The inverse is assembled in a local and result is written last, so result may be the matrix
// being inverted. On failure result is overwritten with zero, not left as it was.
bool Matrix4x4::TryInverse(Matrix4x4& result) const {
    auto a = [this](int row, int col) { return m[col * 4 + row]; };
    const Minors n = ComputeMinors(*this);
    const auto [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = n;
    const float det = n.Determinant();
    if (det == 0.0f || !std::isfinite(det)) {
        result = Zero();
        return false;
    }
    const float k = 1.0f / det;
    Matrix4x4 inv;
    // Each element is a signed 3x3 cofactor, already transposed, divided by the determinant.
    // Columns 0 and 1 of the inverse use the bottom minors c, columns 2 and 3 the top minors s.
    inv.Set(0, 0, (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k);
    inv.Set(0, 1, (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k);
    inv.Set(0, 2, (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k);
    inv.Set(0, 3, (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k);
    inv.Set(1, 0, (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k);
    inv.Set(1, 1, (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k);
    inv.Set(1, 2, (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k);
    inv.Set(1, 3, (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k);
    inv.Set(2, 0, (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k);
    inv.Set(2, 1, (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k);
    inv.Set(2, 2, (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k);
    inv.Set(2, 3, (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k);
    inv.Set(3, 0, (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k);
    inv.Set(3, 1, (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k);
    inv.Set(3, 2, (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k);
    inv.Set(3, 3, (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k);
    // A nonzero determinant can still be too small to divide by: for 1e-40, 1 / det exceeds the
    // float range and becomes infinite.
    for (float value : inv.m) {
        if (!std::isfinite(value)) {
            result = Zero();
            return false;
        }
    }
    result = inv;
    return true;
}

Matrix4x4 Matrix4x4::Inverse() const {
    Matrix4x4 result;
    // The flag can be dropped because TryInverse has already stored the zero matrix on failure.
    TryInverse(result);
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        result.SetColumn(row, GetRow(row));
    }
    return result;
}

float Matrix4x4::Determinant() const {
    return ComputeMinors(*this).Determinant();
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int col = 0; col < 4; ++col) {
        // Column col of a * b is a applied to column col of b.
        result.SetColumn(col, a * b.GetColumn(col));
    }
    return result;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return a.GetColumn(0) * v.x + a.GetColumn(1) * v.y + a.GetColumn(2) * v.z +
           a.GetColumn(3) * v.w;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        // Float comparison rules apply: 0 equals -0, and a matrix holding NaN is not equal even to
        // itself.
        if (a.m[i] != b.m[i]) {
            return false;
        }
    }
    return true;
}

} // namespace engine
