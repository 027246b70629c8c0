/*
 * Implements the Vector2 operations that need square roots or trigonometry. Normalising, stepping,
 * clamping and damping go through the templates in VectorAlgorithms.h, which call back into
 * Magnitude and the operators of Vector2, while the angles come straight from Cross and Dot.
 */
#include "engine/math/Vector2.h"

#include "engine/math/VectorAlgorithms.h"

#include <cmath>

namespace engine {

float Vector2::Magnitude() const {
    // hypot avoids overflow in the intermediate squares: (1e20, 0) still has a finite length.
    return std::hypot(x, y);
}

Vector2 Vector2::Normalized() const {
    return detail::NormalizedOrZero(*this);
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    // A target within reach is returned itself, so repeated steps end on it exactly. From (0, 0)
    // to (3, 4) the distance is 5, and a step of 2 gives (1.2, 1.6).
    return detail::MoveTowardsPoint(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    return detail::ClampLength(v, maxLength);
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    // atan2 keeps precision for small and near-straight angles, where acos of the dot does not.
    return std::atan2(std::abs(Cross(from, to)), Dot(from, to)) * Mathf::kRad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // Keeping the sign of Cross gives the direction: (1, 0) to (0, 1) is 90, the reverse -90.
    return std::atan2(Cross(from, to), Dot(from, to)) * Mathf::kRad2Deg;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    return detail::SmoothDampStep(current, target, velocity, smoothTime, deltaTime, maxSpeed,
                                  ClampMagnitude, Dot);
}

} // namespace engine
