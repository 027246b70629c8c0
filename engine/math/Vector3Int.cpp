/*
 * Measures integer vectors in double, narrowing to float only at the end, and converts float
 * vectors to integer ones per component through Mathf.
 */
#include "engine/math/Vector3Int.h"

#include <cmath>

namespace engine {

float Vector3Int::Magnitude() const {
    return static_cast<float>(std::sqrt(static_cast<double>(SqrMagnitude())));
}

float Vector3Int::Distance(Vector3Int a, Vector3Int b) {
    // Widening a.x before subtracting avoids int overflow: 2000000000 - (-2000000000) gives
    // 4000000000.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

Vector3Int Vector3Int::FloorToInt(Vector3 v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
}

Vector3Int Vector3Int::CeilToInt(Vector3 v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
}

// Halves go to even, so 0.5 becomes 0 and 1.5 becomes 2.
Vector3Int Vector3Int::RoundToInt(Vector3 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
}

} // namespace engine
