/*
 * Provides a four-component float vector whose arithmetic treats w like the other components.
 * Small operations are constexpr and inline, while those that need a length are defined in
 * Vector4.cpp. Vector3 values enter through the constructors, which set w, and leave through XYZ,
 * which does not divide by w.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// A 4D vector, mostly for matrix rows and columns and homogeneous points. == is exact.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Starts at 0 like the rest, so a default Vector4 is the zero vector and not a homogeneous
    // point at the origin.
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w = 0.
    explicit constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    // For homogeneous use, pass 1 for a point that translation should move and 0 for a direction
    // that it should not.
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    // Index 0..3 is x..w; any other index reads w.
    constexpr float operator[](int index) const {
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    constexpr float& operator[](int index) {
        // Yields a reference to the chosen component, so v[3] = 1.0f sets w, and so does a write
        // through any index outside 0..2.
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    // Drops w.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    float Magnitude() const;
    // w contributes too: the homogeneous origin (0, 0, 0, 1) has a squared length of 1, not 0.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // The zero vector for vectors too short to normalise.
    Vector4 Normalized() const;
    // A vector no longer than detail::kNormalizeEpsilon becomes zero, so the result is not
    // guaranteed to have unit length.
    void Normalize() { *this = Normalized(); }

    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        // There is no check for zero here; under IEEE arithmetic dividing by 0 gives infinities or
        // NaN, so callers must rule it out first.
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    static constexpr float Dot(Vector4 a, Vector4 b) {
        // With a matrix row (1, 0, 0, 5), the point (2, 0, 0, 1) gives 2 + 5 = 7, while the
        // direction (2, 0, 0, 0) gives 2.
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Differences in w count as well; with equal w this is the ordinary 3D distance.
    static float Distance(Vector4 a, Vector4 b);
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // t is clamped to 0..1.
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        // A t outside 0..1 extrapolates: from 2 to 4 with t = 1.5 a component becomes 2 + 2 * 1.5
        // = 5.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    // Subtracting two points with w = 1 leaves w = 0, a direction.
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(Vector4 v, float s) {
    // w is scaled too, so a homogeneous point times a nonzero s still stands for the same position
    // once divided by w.
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, Vector4 v) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator/(Vector4 v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
constexpr bool operator==(Vector4 a, Vector4 b) {
    // Follows float comparison: 0 equals -0, and a vector holding NaN is unequal even to itself.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(Vector4 a, Vector4 b) {
    return !(a == b);
}

} // namespace engine
