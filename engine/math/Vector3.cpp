/*
 * Implements the Vector3 operations that are not inline: lengths, angles, projections and
 * movement. The stepping, clamping and damping rules are the shared templates, and ProjectOnPlane
 * and SignedAngle build on Project and Angle.
 */
#include "engine/math/Vector3.h"

#include "engine/math/VectorAlgorithms.h"

#include <cmath>

namespace engine {

namespace {
// Compared with a squared length, so it corresponds to a length of about 1e-6.
constexpr float kProjectEpsilon = 1e-12f;
} // namespace

float Vector3::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector3 Vector3::Normalized() const {
    return detail::NormalizedOrZero(*this);
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return detail::MoveTowardsPoint(current, target, maxDistanceDelta);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    return detail::ClampLength(v, maxLength);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    // atan2 keeps precision for small and near-straight angles, where acos of the dot does not.
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::kRad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Angle is unsigned, so the side of axis on which the cross product lies supplies the sign;
    // the length of axis does not scale the result.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < kProjectEpsilon) {
        return Zero();
    }
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives
    // 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // A nearly zero planeNormal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    // velocity carries the state from step to step, so the caller must keep it between calls.
    return detail::SmoothDampStep(current, target, velocity, smoothTime, deltaTime, maxSpeed,
                                  ClampMagnitude, Dot);
}

} // namespace engine
