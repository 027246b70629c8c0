/*
 * Forwards static calls to the physics world that is current at the time of the call. The world is
 * looked up afresh rather than kept, so a call made without one returns a default value or does
 * nothing. Queries go through a short-lived PhysicsQueries2D, and the single-hit forms take the
 * front of the sorted list made by their All counterpart, so the two agree on which hit comes
 * first.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsQueries2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {

template <typename T>
T FirstOf(std::vector<T> all) {
    // The list is taken by value, so its first entry can be moved out. An empty list gives T{}: a
    // null pointer for colliders, a default RaycastHit2D for rays.
    return all.empty() ? T{} : std::move(all.front());
}

} // namespace

Vector2 Physics2D::Gravity() {
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    return world ? world->Gravity() : Vector2();
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
        world->SetGravity(gravity);
    }
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
        // The world stores which layers do collide, so the flag is inverted here and again in
        // GetIgnoreLayerCollision.
        world->SetLayersCollide(layerA, layerB, !ignore);
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    // Without a world the answer is false, meaning not ignored.
    return world && !world->LayersCollide(layerA, layerB);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
        world->SyncTransforms();
    }
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
    // Costs as much as the All form, since every hit must be gathered and sorted before the first
    // is known.
    return FirstOf(OverlapPointAll(point, mask));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask mask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    return world ? PhysicsQueries2D(*world).OverlapPoint(point, mask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, LayerMask mask) {
    return FirstOf(OverlapCircleAll(center, radius, mask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    return world ? PhysicsQueries2D(*world).OverlapCircle(center, radius, mask)
                 : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees,
                                  LayerMask mask) {
    return FirstOf(OverlapBoxAll(center, size, angleDegrees, mask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees,
                                                  LayerMask mask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    // The angle stays in degrees here; PhysicsQueries2D converts it.
    return world ? PhysicsQueries2D(*world).OverlapBox(center, size, angleDegrees, mask)
                 : std::vector<Collider2D*>{};
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    return FirstOf(RaycastAll(origin, direction, distance, mask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                LayerMask mask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    // An infinite distance is passed on as it is, and the query clamps it.
    return world ? PhysicsQueries2D(*world).Raycast(origin, direction, distance, mask)
                 : std::vector<RaycastHit2D>{};
}

RaycastHit2D Physics2D::GetRayIntersection(Vector3 origin, Vector3 direction, float distance,
                                           LayerMask mask) {
    // With no hit this returns a default RaycastHit2D, just as Raycast does.
    return FirstOf(GetRayIntersectionAll(origin, direction, distance, mask));
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(Vector3 origin, Vector3 direction,
                                                           float distance, LayerMask mask) {
    PhysicsWorld2D* world = PhysicsWorld2D::Current();
    return world ? PhysicsQueries2D(*world).RayIntersection(origin, direction, distance, mask)
                 : std::vector<RaycastHit2D>{};
}

} // namespace engine
