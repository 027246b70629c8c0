#pragma once

#include "engine/core/Layers.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit2D.h"

#include <vector>

namespace engine {

class Collider2D;

// Settings and queries of the current app's 2D physics (see PhysicsWorld2D and
// docs/physics.md). Without a running app, queries find nothing and settings are ignored.
//
// Every query sees enabled colliders of active objects on simulated bodies, triggers included,
// after bringing the world up to date with moved transforms. Hits come in one deterministic
// order: for point and area tests the collider nearest the camera first (smaller world z of the
// collider's transform), then higher sorting layer and order (ISortingOrderSource on the object
// or a parent), then the newer object; rays order by distance, ties as points. First-hit queries
// answer the first of that order.
class Physics2D {
public:
    // Every layer but "Ignore Raycast" (2): what queries look at unless told otherwise.
    static constexpr LayerMask kDefaultRaycastLayers{0xFFFFFFFFu & ~(1u << 2)};

    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);
    // Pairs of ignored layers neither collide nor report callbacks (triggers included).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Copies moved transforms to the simulation now (queries do this on their own).
    static void SyncTransforms();

    static Collider2D* OverlapPoint(Vector2 point, LayerMask mask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                    LayerMask mask = kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius,
                                     LayerMask mask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     LayerMask mask = kDefaultRaycastLayers);
    // A box of `size` centred on `center`, turned by `angleDegrees` counter-clockwise.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDegrees,
                                  LayerMask mask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  LayerMask mask = kDefaultRaycastLayers);

    // From `origin` along `direction` for `distance` (unbounded rays stop at
    // PhysicsQueries2D::kMaxDistance). A zero direction is a point test at the origin; a ray
    // that starts inside a collider hits it there with distance 0.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = Mathf::kInfinity,
                                LayerMask mask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = Mathf::kInfinity,
                                                LayerMask mask = kDefaultRaycastLayers);
    // A 3D ray (such as a camera's through a screen point) against each collider where it
    // crosses the collider's plane (z of its transform): nearest crossing first. Rays parallel
    // to the x/y plane hit nothing.
    static RaycastHit2D GetRayIntersection(Vector3 origin, Vector3 direction,
                                           float distance = Mathf::kInfinity,
                                           LayerMask mask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> GetRayIntersectionAll(Vector3 origin, Vector3 direction,
                                                           float distance = Mathf::kInfinity,
                                                           LayerMask mask = kDefaultRaycastLayers);
};

} // namespace engine
