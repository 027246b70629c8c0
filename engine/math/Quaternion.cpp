/*
 * Converts rotations between quaternions, Euler angles, axis and angle, and direction vectors, and
 * blends between them. Normalized is the common base: most conversions pass their input or result
 * through it, and it turns degenerate input into the identity. Slerp and RotateTowards end in
 * SlerpUnclamped, which hands nearly equal rotations to LerpUnclamped. LookRotation builds an
 * orthonormal basis for FromBasis and falls back to FromToRotation when up gives no usable side
 * direction.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kEqualityTolerance = 1e-6f;
// Below this cos(x) the z and y turns are taken as one (x within about 0.057 degrees of +-90).
constexpr float kGimbalCosine = 1e-3f;
// Cosine of about 1.8 degrees between the quaternions, which is a turn of about 3.6 degrees.
constexpr float kSlerpLinearThreshold = 0.9995f;
constexpr float kOppositeDot = -0.999999f;
// Compared with the length of a cross product of unit vectors, which is the sine of the angle
// between them.
constexpr float kParallelCross = 1e-5f;

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -390 gives -30 here and 330 after the correction.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Adding 360 to a tiny negative value rounds to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Vector3 VectorPart(Quaternion q) {
    return {q.x, q.y, q.z};
}

Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

Quaternion Conjugate(Quaternion q) {
    return {-q.x, -q.y, -q.z, q.w};
}

// Rotation whose matrix has the columns right, up and forward (an orthonormal, right-handed
// basis).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves for a component that is well away from zero and divides by four times its
    // value (s). A half turn about z has trace -1 and w = 0, so dividing by w would fail; the last
    // branch gets s = 4 and z = 1 instead.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Half a turn about the axis perpendicular to the unit vector v that is closest to world up
// (closest to Forward when v is along up). Built from cross products so that the axis stays
// perpendicular to v to float precision.
Quaternion HalfTurnPerpendicularTo(Vector3 v) {
    Vector3 side = Vector3::Cross(v, Vector3::Up());
    if (side.Magnitude() < kParallelCross) {
        side = Vector3::Cross(v, Vector3::Forward());
    }
    // This is the part of up (or Forward) perpendicular to v. For v = (1, 0, 0), side is +z and
    // the axis comes out as +y. The w of 0 is the cosine of the 90 degree half angle.
    const Vector3 axis = Vector3::Cross(side.Normalized(), v).Normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::kDeg2Rad * 0.5f;
    const float hy = y * Mathf::kDeg2Rad * 0.5f;
    const float hz = z * Mathf::kDeg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts first, so the order z, x, y comes from this line; EulerAngles
    // relies on the same order.
    return qy * qx * qz;
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    // The rotation matrix elements that Ry * Rx * Rz exposes directly.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    // Taken as a square root, so it is never negative; that keeps angleX within -90 to 90 degrees
    // before wrapping.
    const float cosX = std::sqrt(m10 * m10 + m11 * m11);
    const float angleX = std::atan2(-m12, cosX);
    float angleY = 0.0f;
    float angleZ = 0.0f;
    if (cosX > kGimbalCosine) {
        angleY = std::atan2(m02, m22);
        angleZ = std::atan2(m10, m11);
    } else {
        // At the lock m02, m22, m10 and m11 are all near zero and their ratios are mostly rounding
        // noise. m20 and m00 still hold the combined turn, which goes to y while z stays 0.
        angleY = std::atan2(-m20, m00);
    }
    return {WrapDegrees(angleX * Mathf::kRad2Deg), WrapDegrees(angleY * Mathf::kRad2Deg),
            WrapDegrees(angleZ * Mathf::kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) {
        return Identity();
    }
    const float half = degrees * Mathf::kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalized();
    const Vector3 v = VectorPart(q);
    const float s = v.Magnitude();
    // s is not negative, so atan2 gives 0 to 180 degrees. A negative w therefore reads back as a
    // turn of more than 180.
    degrees = 2.0f * std::atan2(s, q.w) * Mathf::kRad2Deg;
    axis = s > 1e-6f ? v / s : Vector3::Right();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength < 1e-12f) {
        return Identity();
    }
    const Quaternion c = Conjugate(q);
    // The squared length is needed to undo the scale: (0, 0, 0, 2) becomes (0, 0, 0, 0.5), and
    // their product has w = 1.
    return {c.x / sqrLength, c.y / sqrLength, c.z / sqrLength, c.w / sqrLength};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The relative turn's half angle from atan2, which does not depend on the lengths and keeps
    // precision for small angles.
    const Quaternion r = Conjugate(a) * b;
    // The absolute value treats q and -q as the same rotation and keeps the result at 180 or
    // below.
    return 2.0f * std::atan2(VectorPart(r).Magnitude(), std::abs(r.w)) * Mathf::kRad2Deg;
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    // The negated test sends a NaN length to the identity as well.
    if (!(length > 1e-6f)) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = Negated(b);
    }
    const float s = 1.0f - t;
    return Quaternion{a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t, a.w * s + b.w * t}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    // The dot product is the cosine of the angle only for unit quaternions.
    a = a.Normalized();
    b = b.Normalized();
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        b = Negated(b);
        cosTheta = -cosTheta;
    }
    // Near-equal inputs would make sinTheta tiny or zero below, and rounding could push the cosine
    // above 1, where acos gives NaN.
    if (cosTheta > kSlerpLinearThreshold) {
        return LerpUnclamped(a, b, t);
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    // The weights follow the arc, not the chord: for theta = 60 degrees and t = 0.5 both are sin
    // 30 / sin 60, about 0.577.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) {
        return to;
    }
    // The share of the full angle becomes t: a limit of 30 on a 90 degree turn gives 1/3.
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 f = from.Normalized();
    const Vector3 t = to.Normalized();
    if (f == Vector3::Zero() || t == Vector3::Zero()) {
        return Identity();
    }
    const float d = Vector3::Dot(f, t);
    if (d < kOppositeDot) {
        // Nearly opposite: the cross product no longer gives a reliable axis. Turn from onto
        // -to (a small, well-conditioned turn), then half a turn about an axis perpendicular
        // to to.
        const Vector3 opposite = -t;
        const Vector3 c = Vector3::Cross(f, opposite);
        const Quaternion toOpposite =
            Quaternion{c.x, c.y, c.z, 1.0f + Vector3::Dot(f, opposite)}.Normalized();
        return HalfTurnPerpendicularTo(opposite) * toOpposite;
    }
    const Vector3 c = Vector3::Cross(f, t);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which normalise to the sine
    // and cosine of half the angle without trigonometry. Right onto up gives (0, 0, 1, 1), a
    // quarter turn about z.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) {
        return Identity();
    }
    const Vector3 right = Vector3::Cross(up.Normalized(), f);
    if (right.Magnitude() < kParallelCross) {
        return FromToRotation(Vector3::Forward(), f);
    }
    const Vector3 r = right.Normalized();
    // With f = +z and up = +y, r is +x and f x r is +y again, so the basis is right-handed as
    // FromBasis requires. The recomputed up is perpendicular to f even when the given one is not.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

bool operator==(Quaternion a, Quaternion b) {
    // Expects unit quaternions. The absolute value makes q equal to -q.
    return std::abs(Quaternion::Dot(a, b)) > 1.0f - kEqualityTolerance;
}

} // namespace engine
