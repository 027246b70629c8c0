/*
 * Computes lengths of integer vectors in double before narrowing to float, and turns float vectors
 * into grid positions one component at a time.
 */
#include "engine/math/Vector2Int.h"

#include <cmath>

namespace engine {

float Vector2Int::Magnitude() const {
    return static_cast<float>(std::sqrt(static_cast<double>(SqrMagnitude())));
}

float Vector2Int::Distance(Vector2Int a, Vector2Int b) {
    // Widening a.x first makes the subtraction happen in double, so coordinates at opposite ends
    // of the int range cannot overflow.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

Vector2Int Vector2Int::FloorToInt(Vector2 v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)};
}

Vector2Int Vector2Int::CeilToInt(Vector2 v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)};
}

Vector2Int Vector2Int::RoundToInt(Vector2 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)};
}

} // namespace engine
