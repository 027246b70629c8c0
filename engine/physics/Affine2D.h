#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

#include <cmath>

namespace engine {

// A 2D affine map (x, y) -> (a x + b y + tx, c x + d y + ty): how collider geometry lands in the
// plane of the simulation once the 3D transform is flattened onto x/y.
struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    // The x/y part of a 3D matrix applied to points with z = 0.
    static Affine2D FromMatrix(const Matrix4x4& m) {
        return {m.Get(0, 0), m.Get(0, 1), m.Get(1, 0), m.Get(1, 1), m.Get(0, 3), m.Get(1, 3)};
    }
    // A rigid placement: rotation by `radians` about z, then translation.
    static Affine2D FromPose(Vector2 position, float radians) {
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        return {cs, -sn, sn, cs, position.x, position.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // Longest image of a unit axis: how much a circle's radius grows.
    float MaxAxisScale() const {
        return std::fmax(std::sqrt(a * a + c * c), std::sqrt(b * b + d * d));
    }
    bool IsFinite() const {
        return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
               std::isfinite(tx) && std::isfinite(ty);
    }

    // The inverse of a rigid placement (no scale), cheap and exact enough for poses.
    static Affine2D InversePose(Vector2 position, float radians) {
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        return {cs,
                sn,
                -sn,
                cs,
                -(cs * position.x + sn * position.y),
                sn * position.x - cs * position.y};
    }

    friend Affine2D operator*(const Affine2D& l, const Affine2D& r) {
        return {l.a * r.a + l.b * r.c,          l.a * r.b + l.b * r.d,
                l.c * r.a + l.d * r.c,          l.c * r.b + l.d * r.d,
                l.a * r.tx + l.b * r.ty + l.tx, l.c * r.tx + l.d * r.ty + l.ty};
    }

    bool NearlyEquals(const Affine2D& o, float tolerance) const {
        return std::fabs(a - o.a) <= tolerance && std::fabs(b - o.b) <= tolerance &&
               std::fabs(c - o.c) <= tolerance && std::fabs(d - o.d) <= tolerance &&
               std::fabs(tx - o.tx) <= tolerance && std::fabs(ty - o.ty) <= tolerance;
    }
};

} // namespace engine
