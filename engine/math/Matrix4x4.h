#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix stored column-major: element (row, col) is m[col * 4 + row]. Points are column
// vectors, so A * B applies B first, and the translation sits in column 3.
struct Matrix4x4 {
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                   0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    constexpr Matrix4x4() = default;
    // Four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w,
            c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() {
        return {Vector4::Zero(), Vector4::Zero(), Vector4::Zero(), Vector4::Zero()};
    }

    // Translate * Rotate * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Maps the box [left, right] x [bottom, top] x [-near, -far] (a camera looking down -z)
    // onto the cube -1..1 on every axis, near to -1 and far to +1. An empty box gives identity.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    // Out-of-range indices read 0 and writes to them are ignored.
    constexpr float Get(int row, int col) const {
        return InRange(row, col) ? m[col * 4 + row] : 0.0f;
    }
    constexpr void Set(int row, int col, float value) {
        if (InRange(row, col)) {
            m[col * 4 + row] = value;
        }
    }
    constexpr Vector4 GetColumn(int col) const {
        return {Get(0, col), Get(1, col), Get(2, col), Get(3, col)};
    }
    constexpr Vector4 GetRow(int row) const {
        return {Get(row, 0), Get(row, 1), Get(row, 2), Get(row, 3)};
    }
    constexpr void SetColumn(int col, Vector4 v) {
        Set(0, col, v.x);
        Set(1, col, v.y);
        Set(2, col, v.z);
        Set(3, col, v.w);
    }
    constexpr void SetRow(int row, Vector4 v) {
        Set(row, 0, v.x);
        Set(row, 1, v.y);
        Set(row, 2, v.z);
        Set(row, 3, v.w);
    }

    // Full transform with the divide by w (w == 0 skips the divide).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform: the bottom row is taken as (0, 0, 0, 1).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    // General inverse. A singular matrix (determinant 0, or an inverse too large for a float)
    // gives the zero matrix, and TryInverse answers false for it.
    Matrix4x4 Inverse() const;
    bool TryInverse(Matrix4x4& result) const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

private:
    static constexpr bool InRange(int row, int col) {
        return row >= 0 && row < 4 && col >= 0 && col < 4;
    }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
// Exact comparison of all sixteen elements.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

} // namespace engine
