/*
 * Provides an integer 3D vector with exact component arithmetic for grid coordinates. Values enter
 * from Vector2Int or Vector3 and leave through ToVector3, each by an explicit call, so a change
 * between grid and continuous space is visible where it happens. Arithmetic stays in int, except
 * that squared lengths are summed in 64 bits.
 */
#pragma once

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// A 3D grid position; see Vector2Int for why conversions are explicit.
struct Vector3Int {
    int x = 0;
    int y = 0;
    // The Vector2Int constructor leaves z to this initialiser.
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    // z = 0.
    explicit constexpr Vector3Int(Vector2Int v) : x(v.x), y(v.y) {}

    // Index 0 is x, 1 is y; any other index reads z.
    constexpr int operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }
    // Returns a reference, so writing through an index changes the component itself; an index of 5
    // would write z.
    constexpr int& operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }

    float Magnitude() const;
    constexpr std::int64_t SqrMagnitude() const {
        // Each product is widened before multiplying: a single coordinate of 50000 squares to
        // 2500000000, already past a 32-bit int.
        return std::int64_t{x} * x + std::int64_t{y} * y + std::int64_t{z} * z;
    }
    constexpr Vector3 ToVector3() const {
        // A float holds whole numbers exactly only up to 16777216 in magnitude; beyond that
        // neighbouring cells can map to the same value, as 16777217 does to 16777216.
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    constexpr Vector3Int& operator+=(Vector3Int o) {
        // Sums stay in int, so callers must keep coordinates within a range where they cannot
        // overflow.
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3Int& operator-=(Vector3Int o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3Int& operator*=(int s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
    static constexpr Vector3Int Forward() { return {0, 0, 1}; }
    static constexpr Vector3Int Back() { return {0, 0, -1}; }

    static float Distance(Vector3Int a, Vector3Int b);
    // Works per component, so the result can be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
    // 0), the lower corner of the box around both.
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // There is no constructor from Vector3, so the caller has to pick a rounding rule by name.
    static Vector3Int FloorToInt(Vector3 v);
    static Vector3Int CeilToInt(Vector3 v);
    static Vector3Int RoundToInt(Vector3 v);
};

constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3Int operator-(Vector3Int v) {
    return {-v.x, -v.y, -v.z};
}
constexpr Vector3Int operator*(Vector3Int v, int s) {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3Int operator*(int s, Vector3Int v) {
    return {v.x * s, v.y * s, v.z * s};
}
// Truncates towards zero; division by zero gives the zero vector.
constexpr Vector3Int operator/(Vector3Int v, int s) {
    // (-7, 7, 3) / 2 gives (-3, 3, 1). Negative coordinates therefore round up, which matters when
    // dividing positions into larger cells.
    return s == 0 ? Vector3Int{} : Vector3Int{v.x / s, v.y / s, v.z / s};
}
// Without these deleted overloads, v * 0.5f would convert 0.5f to the int 0, pick the int version
// and yield the zero vector.
Vector3Int operator*(Vector3Int, float) = delete;
Vector3Int operator*(float, Vector3Int) = delete;
Vector3Int operator*(Vector3Int, double) = delete;
Vector3Int operator*(double, Vector3Int) = delete;
constexpr bool operator==(Vector3Int a, Vector3Int b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vector3Int a, Vector3Int b) {
    return !(a == b);
}

} // namespace engine
