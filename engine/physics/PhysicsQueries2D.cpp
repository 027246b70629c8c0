/*
 * Answers point, area and ray queries on the Box2D world and puts the hits in a repeatable order.
 * Queries bring moved transforms into the world before searching it, then narrow down the fixtures
 * by bounding box or Box2D ray, by layer and by an exact shape test. A collider may own several
 * fixtures, so hits are reduced to one per collider. Overlap queries do this in Collect and sort
 * by SortKey alone; ray queries gather into a map and end in SortHits, which puts the distance
 * before the key.
 */
#include "engine/physics/PhysicsQueries2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureQuery2D.h"
#include "engine/physics/ISortingOrderSource.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/ShapeBuilder2D.h"
#include "engine/physics/ShapeTests2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

// Everything the order depends on, read once per collider so that sorting does not repeat the
// search through parents.
struct SortKey {
    float z = 0.0f;
    int layer = 0;
    int order = 0;
    std::uint64_t object = 0;
    std::uint64_t collider = 0;
};

SortKey KeyOf(const Collider2D& collider) {
    SortKey key;
    const float z = collider.GetTransform().Position().z;
    // A NaN would break the ordering itself; such colliders count as farthest away.
    key.z = std::isnan(z) ? Mathf::kInfinity : z;
    const GameObject& object = collider.GetGameObject();
    // Layer and order come from the same source, so values of two different objects are never
    // mixed.
    if (const auto* source = object.GetComponentInParent<ISortingOrderSource>()) {
        key.layer = source->QuerySortingLayer();
        key.order = source->QuerySortingOrder();
    }
    key.object = object.InstanceId();
    key.collider = collider.InstanceId();
    return key;
}

// Smaller z comes first, but for the other fields the larger value does. At equal z, layer 1 with
// order 0 precedes layer 0 with order 9. The collider id decides only between colliders of one
// object.
bool Before(const SortKey& a, const SortKey& b) {
    if (a.z != b.z) {
        return a.z < b.z;
    }
    if (a.layer != b.layer) {
        return a.layer > b.layer;
    }
    if (a.order != b.order) {
        return a.order > b.order;
    }
    if (a.object != b.object) {
        return a.object > b.object;
    }
    return a.collider > b.collider;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Lets a lambda serve as Box2D's ray callback object.
template <typename Fn>
class RayFn final : public b2RayCastCallback {
public:
    explicit RayFn(Fn fn) : m_fn(std::move(fn)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        m_fn(*fixture, point, normal, fraction);
        return 1.0f; // keep going: every hit along the whole ray is wanted
    }

private:
    Fn m_fn;
};

// Colliders with a fixture in `box` on `mask` that pass `test`, once each, in point order.
template <typename Test>
std::vector<Collider2D*> Collect(const b2World& world, const b2AABB& box, LayerMask mask,
                                 Test test) {
    std::vector<Collider2D*> found;
    ForEachFixtureIn(world, box, [&](b2Fixture& fixture) {
        Collider2D* collider = PhysicsWorld2D::ColliderOf(fixture);
        // The cheap layer check runs before the shape test, and fixtures without a collider are
        // skipped.
        if (collider && mask.Contains(collider->GetGameObject().Layer()) && test(fixture)) {
            found.push_back(collider);
        }
    });
    // Sorting by address only brings repeats together for unique. Addresses differ between runs,
    // so the point order is applied afterwards.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    PhysicsQueries2D::SortInPointOrder(found);
    return found;
}

// Needs at least one point, because the box is seeded from the first.
b2AABB BoxAround(const std::vector<Vector2>& points) {
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(points.front());
    for (const Vector2 p : points) {
        box.lowerBound = b2Min(box.lowerBound, ToB2(p));
        box.upperBound = b2Max(box.upperBound, ToB2(p));
    }
    return box;
}

float ClampDistance(float distance) {
    // std::clamp would hand a NaN straight back, so it is caught first. Infinity becomes
    // kMaxDistance and negative distances become 0.
    if (std::isnan(distance)) {
        return 0.0f;
    }
    return std::clamp(distance, 0.0f, PhysicsQueries2D::kMaxDistance);
}

// The nearest hit found on one collider; fraction is the share of the ray's length, from 0 to 1.
struct RayHit {
    float fraction;
    Vector2 point;
    Vector2 normal;
};

// The map iterates by address, so its order cannot be used as it is. length must be the one the
// fractions were measured against: a fraction of 0.25 on a length of 8 gives a distance of 2.
std::vector<RaycastHit2D> SortHits(std::map<Collider2D*, RayHit>& hits, float length) {
    std::vector<std::pair<SortKey, std::pair<Collider2D*, RayHit>>> keyed;
    keyed.reserve(hits.size());
    for (const auto& [collider, hit] : hits) {
        keyed.push_back({KeyOf(*collider), {collider, hit}});
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& l, const auto& r) {
        if (l.second.second.fraction != r.second.second.fraction) {
            return l.second.second.fraction < r.second.second.fraction;
        }
        return Before(l.first, r.first);
    });
    std::vector<RaycastHit2D> result;
    result.reserve(keyed.size());
    for (const auto& [key, entry] : keyed) {
        RaycastHit2D hit;
        hit.collider = Ref<Collider2D>(entry.first);
        hit.point = entry.second.point;
        hit.normal = entry.second.normal;
        hit.fraction = entry.second.fraction;
        hit.distance = entry.second.fraction * length;
        result.push_back(std::move(hit));
    }
    return result;
}

} // namespace

bool PhysicsQueries2D::PointOrderBefore(const Collider2D& a, const Collider2D& b) {
    return Before(KeyOf(a), KeyOf(b));
}

void PhysicsQueries2D::SortInPointOrder(std::vector<Collider2D*>& colliders) {
    std::vector<std::pair<SortKey, Collider2D*>> keyed;
    keyed.reserve(colliders.size());
    for (Collider2D* collider : colliders) {
        keyed.emplace_back(KeyOf(*collider), collider);
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& l, const auto& r) { return Before(l.first, r.first); });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        colliders[i] = keyed[i].second;
    }
}

std::vector<Collider2D*> PhysicsQueries2D::OverlapPoint(Vector2 point, LayerMask mask) const {
    if (!Finite(point)) {
        return {};
    }
    m_world.SyncTransforms();
    const b2Vec2 p = ToB2(point);
    b2AABB box;
    // A box of no size selects the fixtures whose bounds contain the point, and TestPoint then
    // decides. Box2D answers false for edge shapes, which have no inside.
    box.lowerBound = box.upperBound = p;
    return Collect(m_world.World(), box, mask,
                   [&p](const b2Fixture& fixture) { return fixture.TestPoint(p); });
}

std::vector<Collider2D*> PhysicsQueries2D::OverlapCircle(Vector2 center, float radius,
                                                         LayerMask mask) const {
    b2CircleShape circle;
    // A radius that is not finite or a circle MakeCircle refuses turns into a point test at the
    // centre; a bad centre then finds nothing there. A negative radius counts by its magnitude.
    if (!Finite(center) || !std::isfinite(radius) ||
        !ShapeBuilder2D::MakeCircle(center, std::fabs(radius), circle)) {
        return OverlapPoint(center, mask);
    }
    m_world.SyncTransforms();
    // The circle already holds its centre in world coordinates, so it needs no further placing.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    return Collect(m_world.World(), box, mask, [&](const b2Fixture& fixture) {
        return ShapeTests2D::Overlap(circle, identity, *fixture.GetShape(),
                                     fixture.GetBody()->GetTransform());
    });
}

std::vector<Collider2D*> PhysicsQueries2D::OverlapBox(Vector2 center, Vector2 size,
                                                      float angleDegrees, LayerMask mask) const {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angleDegrees)) {
        return OverlapPoint(center, mask);
    }
    const float radians = angleDegrees * Mathf::kDeg2Rad;
    const Affine2D place = Affine2D::FromPose(center, radians);
    // Absolute halves keep the corners below counter-clockwise even for a negative size. Size (4,
    // -2) gives halves 2 and 1.
    const Vector2 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f);
    const std::vector<Vector2> corners{
        place.Apply({-half.x, -half.y}), place.Apply({half.x, -half.y}),
        place.Apply({half.x, half.y}), place.Apply({-half.x, half.y})};
    b2PolygonShape box;
    // A box that makes no valid polygon is answered as a point test at its centre.
    if (!ShapeBuilder2D::MakePolygon(corners, box)) {
        return OverlapPoint(center, mask);
    }
    m_world.SyncTransforms();
    b2Transform identity;
    identity.SetIdentity();
    // The bounds of a turned box reach beyond the box itself, so the overlap test has to reject
    // fixtures lying in the gaps.
    return Collect(m_world.World(), BoxAround(corners), mask, [&](const b2Fixture& fixture) {
        return ShapeTests2D::Overlap(box, identity, *fixture.GetShape(),
                                     fixture.GetBody()->GetTransform());
    });
}

std::vector<Collider2D*> PhysicsQueries2D::OverlapCollider(const Collider2D& collider,
                                                           LayerMask mask) const {
    // Synced first so that the simulation state and the fixtures are read after pending moves.
    m_world.SyncTransforms();
    if (!collider.InSimulation()) {
        return {};
    }
    std::vector<Collider2D*> found;
    for (const b2Fixture* own : collider.m_fixtures) {
        const b2Body* body = own->GetBody();
        b2AABB box;
        own->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        for (Collider2D* other : Collect(m_world.World(), box, mask, [&](const b2Fixture& fixture) {
                 // Fixtures on the same body are left out, which covers the collider's own and
                 // those of others sharing its body.
                 return fixture.GetBody() != body &&
                        ShapeTests2D::Overlap(*own->GetShape(), body->GetTransform(),
                                              *fixture.GetShape(),
                                              fixture.GetBody()->GetTransform());
             })) {
            if (other != &collider) {
                found.push_back(other);
            }
        }
    }
    // Collect removes repeats within one search only; another collider may touch several of these
    // fixtures.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    SortInPointOrder(found);
    return found;
}

std::vector<RaycastHit2D> PhysicsQueries2D::Raycast(Vector2 origin, Vector2 direction,
                                                    float distance, LayerMask mask) const {
    if (!Finite(origin) || !Finite(direction)) {
        return {};
    }
    const float length = ClampDistance(distance);
    const float directionLength = direction.Magnitude();
    // Too short a direction cannot be normalised reliably, so only the origin is tested.
    const bool pointTest = !(directionLength > 1e-6f);
    const Vector2 unit = pointTest ? Vector2() : direction / directionLength;
    std::map<Collider2D*, RayHit> hits;
    // A ray that starts inside a collider hits it at its origin.
    for (Collider2D* inside : OverlapPoint(origin, mask)) {
        // Inside a shape there is no surface to take a normal from, so it points back along the
        // ray.
        hits[inside] = RayHit{0.0f, origin, pointTest ? Vector2() : -unit};
    }
    const b2Vec2 from = ToB2(origin);
    const b2Vec2 to = ToB2(origin + unit * length);
    // Box2D requires a ray of non-zero length. The ends can coincide when the distance is 0 or too
    // small to change the origin's coordinates.
    if (!pointTest && (to - from).LengthSquared() > 0.0f) {
        RayFn ray(
            [&](b2Fixture& fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
                Collider2D* collider = PhysicsWorld2D::ColliderOf(fixture);
                if (!collider || !mask.Contains(collider->GetGameObject().Layer())) {
                    return;
                }
                auto [it, added] =
                    hits.try_emplace(collider, RayHit{fraction, FromB2(point), FromB2(normal)});
                // Box2D reports fixtures in no particular order, so a nearer one replaces the
                // stored hit. An entry from the origin has fraction 0 and is never replaced.
                if (!added && fraction < it->second.fraction) {
                    it->second = RayHit{fraction, FromB2(point), FromB2(normal)};
                }
            });
        m_world.World().RayCast(&ray, from, to);
    }
    return SortHits(hits, length);
}

std::vector<RaycastHit2D> PhysicsQueries2D::RayIntersection(Vector3 origin, Vector3 direction,
                                                            float distance, LayerMask mask) const {
    const float directionLength = direction.Magnitude();
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z) ||
        !std::isfinite(directionLength) || !(directionLength > 1e-6f)) {
        return {};
    }
    const Vector3 unit = direction / directionLength;
    // The division by unit.z below needs a slope that is not close to zero.
    if (std::fabs(unit.z) < 1e-6f) {
        return {}; // parallel to every collider's plane
    }
    const float length = ClampDistance(distance);
    m_world.SyncTransforms();
    const Vector3 end = origin + unit * length;
    // The ray's path seen in the x/y plane; its bounds contain each possible crossing point.
    const std::vector<Vector2> ends{Vector2(origin), Vector2(end)};
    std::map<Collider2D*, RayHit> hits;
    ForEachFixtureIn(m_world.World(), BoxAround(ends), [&](b2Fixture& fixture) {
        Collider2D* collider = PhysicsWorld2D::ColliderOf(fixture);
        // All fixtures of a collider lie in one plane and share one crossing point, so a collider
        // already hit needs no second test.
        if (!collider || !mask.Contains(collider->GetGameObject().Layer()) ||
            hits.count(collider) > 0) {
            return;
        }
        // Because unit has length 1, t is the distance along the ray. From z = -10 straight
        // towards positive z, a collider at z = 0 gives t = 10.
        const float t = (collider->GetTransform().Position().z - origin.z) / unit.z;
        // Drops planes behind the origin or beyond the end, and a NaN from a bad collider position
        // as well.
        if (!(t >= 0.0f && t <= length)) {
            return;
        }
        const Vector3 crossing = origin + unit * t;
        if (fixture.TestPoint(b2Vec2(crossing.x, crossing.y))) {
            // The normal stays zero because the ray meets the collider's flat plane, not its
            // outline. At length 0 only t = 0 gets here, so the fraction is set to 0 instead of
            // dividing.
            hits[collider] =
                RayHit{length > 0.0f ? t / length : 0.0f, Vector2(crossing), Vector2()};
        }
    });
    return SortHits(hits, length);
}

} // namespace engine
