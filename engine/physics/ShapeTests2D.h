#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

namespace engine {

// Exact tests between Box2D shapes, used where Box2D itself makes no contact (pairs where no
// body is dynamic, triggers, area queries).
class ShapeTests2D {
public:
    // Shapes that touch or share area. Polygon skins are left out: only the drawn outline counts.
    static bool Overlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                        const b2Transform& xb);
    // Box2D's contact points between two shapes (with skins, as the solver sees them); the normal
    // points from a to b. Answers the number of points, 0 when apart or when Box2D has no routine
    // for the pair (two edges).
    static int Collide(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                       const b2Transform& xb, b2WorldManifold& out);
};

} // namespace engine
