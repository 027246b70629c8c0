#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion. Angles are in degrees.
//
// Euler convention: Euler(x, y, z) turns about z first, then about x, then about y, all about
// the world axes: Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
// EulerAngles() reads the three angles back under the same convention, each in [0, 360); the
// tilt about x comes back within [0, 90] or [270, 360), so Euler(100, 0, 0) reads back as
// (80, 180, 180), the same rotation. At the gimbal lock (x within about 0.05 degrees of +-90)
// z and y turn about the same axis; z is then read back as 0 and y carries the whole turn.
//
// Composition: a * b applies b first, then a. q * v rotates the vector v.
//
// Sign rule: q and -q are the same rotation. Lerp, Slerp and their unclamped forms negate b when
// Dot(a, b) < 0, so the interpolation always takes the shorter arc. For the same reason
// operator== compares |Dot(a, b)| with 1 (within about 0.16 degrees).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z);
    // Each angle in [0, 360); see the convention above.
    Vector3 EulerAngles() const;

    // A turn of `degrees` about axis, counter-clockwise looking from the tip of the axis
    // (right-hand rule). A zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // degrees in [0, 360]; the axis is of unit length, and Right() for (near) identity.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    // Conjugate over squared length, so it also inverts non-unit quaternions; zero gives identity.
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees, 0..180, of the turn that takes a to b.
    static float Angle(Quaternion a, Quaternion b);
    // Identity for a (near) zero quaternion.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
    static Quaternion Normalize(Quaternion q) { return q.Normalized(); }

    // Normalised linear blend; t is clamped to 0..1. Shorter arc (see sign rule).
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Constant angular speed; t is clamped to 0..1. Shorter arc (see sign rule).
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta, arriving exactly at to.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // The shortest turn taking direction from onto direction to. For (nearly) opposite
    // directions it is a half turn about the axis perpendicular to them that is closest to world
    // up (closest to Forward when they lie along up), so a sprite flipped from right to left stays
    // upright. Zero vectors give the identity.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // The rotation that maps +z onto forward and +y as close to up as possible. When up is
    // parallel to forward the result is FromToRotation(Forward, forward); a zero forward gives
    // the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
};

// Hamilton product: applies b, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) {
    return a = a * b;
}
// Rotates v by q (q is expected to be of unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

} // namespace engine
