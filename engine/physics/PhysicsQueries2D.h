#pragma once

#include "engine/core/Layers.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit2D.h"

#include <vector>

namespace engine {

class Collider2D;
class PhysicsWorld2D;

// The queries behind Physics2D, on one world. Each brings the world up to date with transforms
// first, sees enabled colliders of active objects on simulated bodies (triggers included), and
// answers in the order of docs/physics.md:
// - point and area tests: smaller world z of the collider's transform first (nearer the camera,
//   which looks along +z), then higher sorting layer and order (ISortingOrderSource), then the
//   newer object, then the newer collider;
// - rays: nearer along the ray first, ties in the point order.
class PhysicsQueries2D {
public:
    // Rays of unbounded length stop here (world units).
    static constexpr float kMaxDistance = 100000.0f;

    explicit PhysicsQueries2D(PhysicsWorld2D& world) : m_world(world) {}

    std::vector<Collider2D*> OverlapPoint(Vector2 point, LayerMask mask) const;
    std::vector<Collider2D*> OverlapCircle(Vector2 center, float radius, LayerMask mask) const;
    std::vector<Collider2D*> OverlapBox(Vector2 center, Vector2 size, float angleDegrees,
                                        LayerMask mask) const;
    // Colliders overlapping `collider` (not itself nor others of its body).
    std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, LayerMask mask) const;
    // A zero direction tests the origin as a point.
    std::vector<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance,
                                      LayerMask mask) const;
    // Where a 3D ray crosses each collider's plane (its transform's world z), nearest first.
    std::vector<RaycastHit2D> RayIntersection(Vector3 origin, Vector3 direction, float distance,
                                              LayerMask mask) const;

    // True when `a` comes before `b` in the point order.
    static bool PointOrderBefore(const Collider2D& a, const Collider2D& b);
    static void SortInPointOrder(std::vector<Collider2D*>& colliders);

private:
    PhysicsWorld2D& m_world;
};

} // namespace engine
