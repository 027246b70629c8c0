/*
 * Implements the Vector4 operations that need a square root. All four components count, w
 * included, and normalising and stepping follow the same shared templates as the smaller vectors.
 */
#include "engine/math/Vector4.h"

#include "engine/math/VectorAlgorithms.h"

#include <cmath>

namespace engine {

float Vector4::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

Vector4 Vector4::Normalized() const {
    return detail::NormalizedOrZero(*this);
}

float Vector4::Distance(Vector4 a, Vector4 b) {
    return (a - b).Magnitude();
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    return detail::MoveTowardsPoint(current, target, maxDistanceDelta);
}

} // namespace engine
