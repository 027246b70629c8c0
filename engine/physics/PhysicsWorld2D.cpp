/*
 * Runs the 2D simulation on one Box2D world and keeps it matched with the engine's transforms. A
 * rigidbody gets its Box2D body when it registers, while colliders and joints are only marked
 * dirty and are built by the next SyncTransforms, once the bodies they hang on are in place. Step
 * pulls in transform edits, turns pending moves into velocities, lets Box2D solve, writes the
 * poses back and gathers the touching pairs, which DeliverCallbacks hands out afterwards.
 * Transform version numbers tell outside edits from the world's own writes, so code that writes a
 * transform here must store the new version too. A collider without a rigidbody sits on a static
 * body of its own.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureQuery2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder2D.h"
#include "engine/physics/ShapeTests2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Runs during static initialisation and only hands over a factory; the world itself is made when
// that factory is called. The constructor mentions the constant so that it counts as used.
const bool kRegistered =
    EngineModules::Register("physics", 20, [] { return std::make_unique<PhysicsWorld2D>(); });

constexpr float kDefaultGravity = -9.81f;
// Shared limit for placements, anchors, gravity and authored body settings.
constexpr float kMaxCoordinate = 1.0e6f;
// Compared with a distance in world units and with an angle in radians. Smaller differences count
// as rounding and do not move a Box2D body.
constexpr float kPoseTolerance = 1e-6f;
// Inertia per unit of mass for bodies whose colliders have no area (a disc of radius 0.5).
constexpr float kFallbackInertiaPerMass = 0.125f;

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    // Dynamic, and also the answer for a value outside the enum.
    default:
        return b2_dynamicBody;
    }
}

// Difference of two angles folded into (-pi, pi].
float WrapAngle(float radians) {
    // Shifts by half a turn, takes the remainder and shifts back. For 3pi/2 the remainder of 5pi/2
    // is pi/2, which gives -pi/2: a quarter turn back instead of three quarters forward. Exactly
    // pi comes out as -pi.
    const float twoPi = 2.0f * Mathf::kPi;
    float wrapped = std::fmod(radians + Mathf::kPi, twoPi);
    // fmod keeps the sign of its first argument, so a negative sum needs one more full turn:
    // -3pi/2 leaves -pi/2, becomes 3pi/2 and ends as pi/2.
    if (wrapped < 0.0f) {
        wrapped += twoPi;
    }
    return wrapped - Mathf::kPi;
}

// Replaces NaN and both infinities, which std::clamp alone would not turn into a sensible default.
float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// Authored values beyond this overflow Box2D's step into infinities (and then NaNs).
float Bounded(float value, float fallback) {
    // The finite check has to come first: NaN would pass through the clamp, and an infinity is
    // meant to become the fallback, not the limit.
    return std::clamp(FiniteOr(value, fallback), -kMaxCoordinate, kMaxCoordinate);
}

float FrictionOf(const Collider2D& collider) {
    return std::clamp(FiniteOr(collider.Friction(), 0.0f), 0.0f, 1000.0f);
}

// Bounciness above 1 adds energy on every bounce until the numbers overflow.
float RestitutionOf(const Collider2D& collider) {
    return std::clamp(FiniteOr(collider.Bounciness(), 0.0f), 0.0f, 1.0f);
}

bool UsablePoint(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kMaxCoordinate &&
           std::fabs(p.y) < kMaxCoordinate;
}

// Number of ancestors, so a root object has depth 0. ResolveAttachments sorts bodies by it.
int DepthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) {
        ++depth;
    }
    return depth;
}

// Tight box at the body's current pose. Box2D makes one box per child, and circles, edges and
// polygons have just child 0, so for them this covers the whole shape.
b2AABB ShapeBox(const b2Fixture& fixture) {
    b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
    return box;
}

} // namespace

// The layer collision matrix, asked by Box2D for every new candidate pair.
class PhysicsWorld2D::Filter final : public b2ContactFilter {
public:
    explicit Filter(const PhysicsWorld2D& world) : m_world(world) {}
    // Replaces Box2D's own category and mask test. It reads the layer cached in the collider, so a
    // layer change takes effect once SyncCollider has copied it. A fixture without a collider
    // collides with nothing.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = ColliderOf(*a);
        const Collider2D* cb = ColliderOf(*b);
        return ca && cb && m_world.LayersCollide(ca->m_layer, cb->m_layer);
    }

private:
    const PhysicsWorld2D& m_world;
};

PhysicsWorld2D::PhysicsWorld2D()
    : m_world(std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravity))),
      m_filter(std::make_unique<Filter>(*this)) {
    (void)kRegistered;
    // One row of 32 bits per layer; with all bits set, each pair of layers collides until
    // SetLayersCollide says otherwise.
    m_layerMatrix.fill(0xFFFFFFFFu);
    // Box2D keeps just the raw pointer; m_filter holds the object and must stay alive as long as
    // the world steps.
    m_world->SetContactFilter(m_filter.get());
    b2BodyDef groundDef;
    // A default definition gives a static body at the origin. It has no fixtures and serves as the
    // other end of joints that name no connected body, so their connected anchor is a world
    // position.
    m_ground = m_world->CreateBody(&groundDef);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Whatever is still registered outlives the world: it must forget its Box2D handles.
    for (Joint2D* joint : m_joints) {
        // Handles are dropped, not destroyed, because b2World frees its bodies, fixtures and
        // joints itself. With m_world null, a later Unregister call returns at its first check.
        joint->m_world = nullptr;
        joint->m_joint = nullptr;
    }
    for (Collider2D* collider : m_colliders) {
        collider->m_world = nullptr;
        collider->m_fixtures.clear();
        collider->m_fixtureBody = nullptr;
        collider->m_ownBody = nullptr;
    }
    for (Rigidbody2D* body : m_bodies) {
        body->m_world = nullptr;
        body->m_body = nullptr;
    }
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
    App* app = App::Current();
    return app ? app->Module<PhysicsWorld2D>() : nullptr;
}

void PhysicsWorld2D::FixedStep(App&) {
    Step(Time::FixedDeltaTime());
}

// Callbacks wait until here instead of running inside Step, so they are handed out after Box2D has
// finished and the transforms hold the new poses.
void PhysicsWorld2D::AfterFixedStep(App&) {
    DeliverCallbacks();
}

bool PhysicsWorld2D::ShuttingDown() const {
    const App* app = App::Current();
    return app && app->IsShuttingDown();
}

// RebuildFixtures stores the collider's address in the fixture's user data. A fixture created
// without it yields null, which callers check for.
Collider2D* PhysicsWorld2D::ColliderOf(const b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

// Reduces a 3D transform to a position in the xy plane and a turn about z. Both outputs are
// written even when the result is false, so callers must test the result before using them.
bool PhysicsWorld2D::PoseOf(const Transform& transform, Vector2& position, float& radians) {
    const Matrix4x4& m = transform.LocalToWorldMatrix();
    position = Vector2(m.Get(0, 3), m.Get(1, 3));
    const Vector3 right = transform.Rotation() * Vector3::Right();
    // The angle is that of the rotated x axis as seen in the xy plane. When that axis points along
    // z it has no direction there, and the angle is taken as 0.
    radians =
        (std::fabs(right.x) + std::fabs(right.y) > 1e-6f) ? std::atan2(right.y, right.x) : 0.0f;
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(radians) &&
           std::fabs(position.x) < kMaxCoordinate && std::fabs(position.y) < kMaxCoordinate;
}

Vector2 PhysicsWorld2D::Gravity() const {
    return FromB2(m_world->GetGravity());
}

void PhysicsWorld2D::SetGravity(Vector2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) ||
        std::fabs(gravity.x) > kMaxCoordinate || std::fabs(gravity.y) > kMaxCoordinate) {
        Log::Warning("Physics2D: gravity must be within +-1e6; unchanged");
        return;
    }
    m_world->SetGravity(ToB2(gravity));
    // Sleeping bodies are skipped by the solver and would go on hanging or resting under the old
    // gravity, so dynamic ones are woken.
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) {
            body->SetAwake(true);
        }
    }
}

bool PhysicsWorld2D::LayersCollide(int a, int b) const {
    // A layer outside 0..31 has no row or bit and collides with everything. The check also keeps
    // the array index and the shift in range.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        return true;
    }
    return (m_layerMatrix[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsWorld2D::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::WarningF("Physics2D: layer pair ({}, {}) is out of range 0..31", a, b);
        return;
    }
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    // Both halves are written so that the order of the arguments never matters: for layers 3 and
    // 5, bit 5 of row 3 and bit 3 of row 5 change together.
    if (collide) {
        m_layerMatrix[ua] |= 1u << b;
        m_layerMatrix[ub] |= 1u << a;
    } else {
        m_layerMatrix[ua] &= ~(1u << b);
        m_layerMatrix[ub] &= ~(1u << a);
    }
    // Box2D asks the filter about new pairs only. Refilter makes it ask again for contacts that
    // already exist and look for pairs that were refused before.
    for (Collider2D* collider : m_colliders) {
        for (b2Fixture* fixture : collider->m_fixtures) {
            fixture->Refilter();
        }
    }
}

// ---- registration ----

void PhysicsWorld2D::Register(Rigidbody2D& rb) {
    if (rb.m_world) {
        return;
    }
    Transform& transform = rb.GetTransform();
    Vector2 position;
    float angle = 0.0f;
    if (!PoseOf(transform, position, angle)) {
        Log::WarningF("Rigidbody2D on '{}': its transform is not a usable placement; placed at "
                      "the origin",
                      rb.GetGameObject().Name());
        position = Vector2();
        angle = 0.0f;
    }
    b2BodyDef def;
    def.type = ToB2(rb.m_bodyType);
    def.position = ToB2(position);
    def.angle = angle;
    def.enabled = rb.m_simulated;
    def.fixedRotation = rb.m_freezeRotation;
    def.gravityScale = Bounded(rb.m_gravityScale, 1.0f);
    def.linearDamping = std::max(0.0f, Bounded(rb.m_linearDrag, 0.0f));
    def.angularDamping = std::max(0.0f, Bounded(rb.m_angularDrag, 0.0f));
    // The pending velocities carry speed across a stay outside the world: Unregister saves them
    // and they return here. The angular one is in degrees per second, Box2D's in radians.
    if (rb.m_bodyType != RigidbodyType2D::Static) {
        def.linearVelocity = ToB2(rb.m_pendingVelocity);
        def.angularVelocity = rb.m_pendingAngularVelocity * Mathf::kDeg2Rad;
    }
    rb.m_body = m_world->CreateBody(&def);
    rb.m_world = this;
    // Records the pose as already known, so the next sync sees no edit. A body placed at the
    // origin for want of a usable transform stays there until the transform's version changes.
    rb.m_syncedVersion = transform.Version();
    rb.m_syncedPosition = position;
    rb.m_syncedAngle = angle;
    rb.m_hasMove = false;
    rb.m_hasRotationMove = false;
    rb.m_massDirty = true;
    rb.m_registryIndex = m_bodies.size();
    m_bodies.push_back(&rb);
    // Colliders already registered may belong to this body now, and the parents-first order of
    // m_bodies has to be restored. Both happen at the next sync.
    m_attachmentsDirty = true;
    ApplyMass(rb);
}

void PhysicsWorld2D::Unregister(Rigidbody2D& rb) {
    if (rb.m_world != this) {
        return;
    }
    b2Body* body = rb.m_body;
    if (body) {
        // Destroying a Box2D body also frees its fixtures, so the colliders must let go of theirs
        // first. They stay registered and dirty, and the next sync looks up another body for them
        // or gives them a static one.
        for (Collider2D* collider : m_colliders) {
            if (collider->m_fixtureBody == body) {
                WakeAround(*collider);
                DestroyFixtures(*collider);
                collider->m_attachedBody.Reset();
                collider->m_attachDirty = true;
                collider->m_shapeDirty = true;
            }
        }
        DestroyJointsOf(*body);
        // Must be read before the body is destroyed; Register starts from these values if the
        // component comes back.
        rb.m_pendingVelocity = FromB2(body->GetLinearVelocity());
        rb.m_pendingAngularVelocity = body->GetAngularVelocity() * Mathf::kRad2Deg;
        m_world->DestroyBody(body);
    }
    rb.m_body = nullptr;
    rb.m_world = nullptr;
    // Removes in constant time by moving the last entry into the gap. If rb is the last entry it
    // is written onto itself and popped. This upsets the parents-first order, which is one reason
    // to set m_attachmentsDirty below.
    const std::size_t index = rb.m_registryIndex;
    if (index < m_bodies.size() && m_bodies[index] == &rb) {
        m_bodies[index] = m_bodies.back();
        m_bodies[index]->m_registryIndex = index;
        m_bodies.pop_back();
    }
    m_attachmentsDirty = true;
}

void PhysicsWorld2D::Register(Collider2D& collider) {
    if (collider.m_world) {
        return;
    }
    collider.m_world = this;
    // No fixtures are made yet; both flags make the next SyncCollider find the body and build the
    // shapes.
    collider.m_attachDirty = true;
    collider.m_shapeDirty = true;
    collider.m_layer = collider.GetGameObject().Layer();
    collider.m_registryIndex = m_colliders.size();
    m_colliders.push_back(&collider);
}

void PhysicsWorld2D::Unregister(Collider2D& collider, bool deliverExits) {
    if (collider.m_world != this) {
        return;
    }
    // The order matters: waking neighbours needs the fixtures, and destroying the fixtures needs
    // m_attachedBody to recompute that body's mass. The reference is therefore reset only after
    // both.
    WakeAround(collider);
    DestroyFixtures(collider);
    DestroyOwnBody(collider);
    collider.m_attachedBody.Reset();
    collider.m_world = nullptr;
    const std::size_t index = collider.m_registryIndex;
    if (index < m_colliders.size() && m_colliders[index] == &collider) {
        m_colliders[index] = m_colliders.back();
        m_colliders[index]->m_registryIndex = index;
        m_colliders.pop_back();
    }
    m_contacts.RemoveCollider(collider, deliverExits, ShuttingDown());
}

void PhysicsWorld2D::Register(Joint2D& joint) {
    if (joint.m_world) {
        return;
    }
    joint.m_world = this;
    // The Box2D joint is made by SyncJoint, when both bodies are known and placed.
    joint.m_dirty = true;
    joint.m_registryIndex = m_joints.size();
    m_joints.push_back(&joint);
}

void PhysicsWorld2D::Unregister(Joint2D& joint) {
    if (joint.m_world != this) {
        return;
    }
    // Null when the joint was never built or when DestroyJointsOf has already removed it along
    // with a body.
    if (joint.m_joint) {
        m_world->DestroyJoint(joint.m_joint);
        joint.m_joint = nullptr;
    }
    joint.m_world = nullptr;
    const std::size_t index = joint.m_registryIndex;
    if (index < m_joints.size() && m_joints[index] == &joint) {
        m_joints[index] = m_joints.back();
        m_joints[index]->m_registryIndex = index;
        m_joints.pop_back();
    }
}

// ---- bodies and mass ----

void PhysicsWorld2D::ApplyBodySettings(Rigidbody2D& rb) {
    // Pushes the component's settings to an existing body; without one there is nothing to do, as
    // Register reads the same fields when it creates the body.
    b2Body* body = rb.m_body;
    if (!body) {
        return;
    }
    const b2BodyType type = ToB2(rb.m_bodyType);
    if (body->GetType() != type) {
        body->SetType(type);
        // Box2D zeroes a static body's velocity; the wanted velocity applies if it moves again.
    }
    body->SetGravityScale(Bounded(rb.m_gravityScale, 1.0f));
    body->SetLinearDamping(std::max(0.0f, Bounded(rb.m_linearDrag, 0.0f)));
    body->SetAngularDamping(std::max(0.0f, Bounded(rb.m_angularDrag, 0.0f)));
    if (body->IsFixedRotation() != rb.m_freezeRotation) {
        body->SetFixedRotation(rb.m_freezeRotation);
    }
    if (body->IsEnabled() != rb.m_simulated) {
        body->SetEnabled(rb.m_simulated);
    }
    // Has to come last: changing the type or the fixed rotation makes Box2D recompute the mass
    // from the fixtures, whose density is 0 here.
    ApplyMass(rb);
}

// Sums mass, centre and inertia over the body's fixtures, then scales the result to the wanted
// mass. Called again whenever fixtures, density or body settings change.
void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = rb.m_body;
    rb.m_massDirty = false;
    if (!body) {
        return;
    }
    // Fixtures carry no density in Box2D (it would recompute the mass on every change and
    // asserts on rounding for far-off shapes); the body's mass data is made here instead.
    float total = 0.0f;
    b2Vec2 weighted(0.0f, 0.0f);
    float inertia = 0.0f;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const Collider2D* collider = ColliderOf(*fixture);
        const float density = collider ? std::max(0.0f, Bounded(collider->m_density, 0.0f)) : 0.0f;
        if (density <= 0.0f) {
            continue;
        }
        b2MassData data;
        fixture->GetShape()->ComputeMass(&data, density);
        total += data.mass;
        weighted += data.mass * data.center;
        inertia += data.I;
    }
    b2Vec2 center(0.0f, 0.0f);
    float centralInertia = 0.0f;
    if (total > 0.0f) {
        center = (1.0f / total) * weighted;
        // ComputeMass gives inertia about the body origin, so the share due to the centre's offset
        // is taken off. Two discs of mass 1 and radius 1 at (0,0) and (2,0) give 0.5 + 4.5 = 5
        // about the origin, centre (1,0), and 5 - 2 * 1 = 3 about the centre.
        centralInertia = inertia - total * b2Dot(center, center);
    }
    // Stored for static and kinematic bodies too, although Box2D uses mass data for dynamic ones
    // only.
    rb.m_autoMass = total;
    if (body->GetType() != b2_dynamicBody) {
        return;
    }
    float mass = rb.m_useAutoMass ? total : FiniteOr(rb.m_mass, 1.0f);
    // A body with automatic mass but no collider of any weight still needs a mass to be simulated,
    // and gets 1.
    if (rb.m_useAutoMass && mass <= 0.0f) {
        mass = 1.0f;
    }
    mass = std::max(mass, Rigidbody2D::kMinSimulatedMass);
    if (total > 0.0f && centralInertia > 0.0f) {
        // Keeps the distribution and changes the weight: with total 2, central inertia 3 and a set
        // mass of 4, the inertia becomes 6. Moved back to the body origin below, with the centre
        // at (1,0), it is 6 + 4 * 1 = 10.
        centralInertia *= mass / total;
    } else {
        centralInertia = mass * kFallbackInertiaPerMass;
    }
    b2MassData data;
    data.mass = mass;
    data.center = center;
    data.I = centralInertia + mass * b2Dot(center, center);
    // Box2D asserts that its own subtraction leaves a positive inertia; keep it so in floats.
    if (!(data.I - mass * b2Dot(center, center) > 0.0f)) {
        data.I = mass * b2Dot(center, center) * 1.0001f + 1e-6f;
        if (!(data.I - mass * b2Dot(center, center) > 0.0f)) {
            data.I = 0.0f;
        }
    }
    body->SetMassData(&data);
}

// Sets position, rotation or both at once on transform and body; a null pointer leaves that part
// as it is.
void PhysicsWorld2D::Teleport(Rigidbody2D& rb, const Vector2* position, const float* degrees) {
    Transform& transform = rb.GetTransform();
    // Takes over an outside edit of the transform first, so the part not being set starts from the
    // latest pose.
    SyncBodyFromTransform(rb);
    Vector2 current;
    float angle = 0.0f;
    if (!PoseOf(transform, current, angle)) {
        current = rb.m_syncedPosition;
        angle = rb.m_syncedAngle;
    }
    if (position) {
        const Vector3 world = transform.Position();
        transform.SetPosition(Vector3(position->x, position->y, world.z));
        current = *position;
    }
    float bodyAngle = rb.m_body ? rb.m_body->GetAngle() : angle;
    if (degrees) {
        // Turns the short way and adds the turn to the body's own angle, which may hold whole
        // turns. With the body at 370 degrees and the transform at 10, a target of 350 gives a
        // turn of -20 and a body angle of 350.
        const float delta = WrapAngle(*degrees * Mathf::kDeg2Rad - angle);
        // Multiplying from the left turns about the world z axis and keeps any tilt about x or y.
        transform.SetRotation(Quaternion::AngleAxis(delta * Mathf::kRad2Deg, Vector3::Forward()) *
                              transform.Rotation());
        bodyAngle += delta;
    }
    // Setting one part cancels a pending move of that part only, which would otherwise pull the
    // body away again in the next step.
    rb.m_hasMove = rb.m_hasMove && !position;
    rb.m_hasRotationMove = rb.m_hasRotationMove && !degrees;
    if (rb.m_body) {
        rb.m_body->SetTransform(ToB2(current), bodyAngle);
        if (rb.m_body->GetType() != b2_staticBody) {
            rb.m_body->SetAwake(true);
        }
        rb.m_syncedPosition = current;
        rb.m_syncedAngle = bodyAngle;
        rb.m_syncedVersion = transform.Version();
    }
}

// ---- sync ----

void PhysicsWorld2D::SyncTransforms() {
    // Box2D forbids creating, destroying or moving bodies while it steps. Outside a step the order
    // is fixed: attachments, body poses, colliders placed relative to those bodies, masses from
    // the finished fixtures, and joints, whose anchors are computed from the body poses.
    if (m_world->IsLocked()) {
        return;
    }
    if (m_attachmentsDirty) {
        ResolveAttachments();
    }
    for (Rigidbody2D* rb : m_bodies) {
        SyncBodyFromTransform(*rb);
    }
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        SyncCollider(*m_colliders[i]);
    }
    for (Rigidbody2D* rb : m_bodies) {
        if (rb->m_massDirty) {
            ApplyMass(*rb);
        }
    }
    for (Joint2D* joint : m_joints) {
        SyncJoint(*joint);
    }
}

void PhysicsWorld2D::ResolveAttachments() {
    m_attachmentsDirty = false;
    for (Rigidbody2D* rb : m_bodies) {
        rb->m_depth = DepthOf(rb->GetGameObject());
    }
    // Parents first, so writing a body back to its transform never moves a body written before.
    std::sort(m_bodies.begin(), m_bodies.end(), [](const Rigidbody2D* l, const Rigidbody2D* r) {
        // The instance id breaks ties, so bodies of equal depth keep a definite order.
        return l->m_depth != r->m_depth ? l->m_depth < r->m_depth
                                        : l->InstanceId() < r->InstanceId();
    });
    // Sorting moved the entries, and Unregister finds a body through its index.
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        m_bodies[i]->m_registryIndex = i;
    }
    for (Collider2D* collider : m_colliders) {
        collider->m_attachDirty = true;
    }
}

void PhysicsWorld2D::SyncBodyFromTransform(Rigidbody2D& rb) {
    Transform& transform = rb.GetTransform();
    const std::uint64_t version = transform.Version();
    if (version == rb.m_syncedVersion || !rb.m_body) {
        return;
    }
    // Stored before the pose is checked, so an unusable placement is reported once per change and
    // not at every sync.
    rb.m_syncedVersion = version;
    Vector2 position;
    float angle = 0.0f;
    if (!PoseOf(transform, position, angle)) {
        Log::WarningF("Rigidbody2D on '{}': its transform is not a usable placement; the body "
                      "stays where it was",
                      rb.GetGameObject().Name());
        return;
    }
    b2Body* body = rb.m_body;
    const float turn = WrapAngle(angle - body->GetAngle());
    // A new version does not mean a new 2D pose: a change of z or scale raises it too. Leaving the
    // body alone in that case lets it go on sleeping.
    if ((position - FromB2(body->GetPosition())).SqrMagnitude() <=
            kPoseTolerance * kPoseTolerance &&
        std::fabs(turn) <= kPoseTolerance) {
        return;
    }
    // Keep Box2D's angle continuous (joint angles and limits depend on it).
    const float bodyAngle = body->GetAngle() + turn;
    body->SetTransform(ToB2(position), bodyAngle);
    if (body->GetType() != b2_staticBody) {
        body->SetAwake(true);
    }
    rb.m_syncedPosition = position;
    rb.m_syncedAngle = bodyAngle;
}

// Brings one collider up to date in stages: which body carries it, its layer, the pose of that
// body, and finally its shapes, which are rebuilt only if they changed relative to the body.
void PhysicsWorld2D::SyncCollider(Collider2D& collider) {
    if (collider.m_attachDirty) {
        collider.m_attachDirty = false;
        Rigidbody2D* rb = collider.GetGameObject().GetComponentInParent<Rigidbody2D>();
        // Reattaches when another rigidbody is found, when the same rigidbody has a new Box2D
        // body, or when there is none but the fixtures still sit on a foreign body.
        if (rb != collider.m_attachedBody.Get() || (rb && collider.m_fixtureBody != rb->m_body) ||
            (!rb && collider.m_fixtureBody && collider.m_fixtureBody != collider.m_ownBody)) {
            // Comes before m_attachedBody changes, because DestroyFixtures uses it to recompute
            // the mass of the body being left.
            DestroyFixtures(collider);
            collider.m_attachedBody = Ref<Rigidbody2D>(rb);
            collider.m_shapeDirty = true;
        }
    }
    Rigidbody2D* rb = collider.m_attachedBody.Get();
    const int layer = collider.GetGameObject().Layer();
    if (layer != collider.m_layer) {
        collider.m_layer = layer;
        for (b2Fixture* fixture : collider.m_fixtures) {
            fixture->Refilter();
        }
    }
    Transform& transform = collider.GetTransform();
    const std::uint64_t version = transform.Version();
    b2Body* target = nullptr;
    Vector2 ownerPosition;
    float ownerAngle = 0.0f;
    if (rb) {
        DestroyOwnBody(collider);
        target = rb->m_body;
        if (!target) {
            return; // the body is out of the world; the shape waits for it
        }
        ownerPosition = FromB2(target->GetPosition());
        ownerAngle = target->GetAngle();
    } else {
        // Nothing to do while the transform is unchanged and the collider is either built or known
        // to have an unusable placement. A dirty shape does not get past an unusable placement; a
        // new transform version does.
        if (version == collider.m_syncedVersion &&
            (collider.m_badPlacement || (!collider.m_shapeDirty && collider.m_ownBody))) {
            return;
        }
        collider.m_badPlacement = !PoseOf(transform, ownerPosition, ownerAngle);
        if (collider.m_badPlacement) {
            collider.m_syncedVersion = version;
            Log::WarningF("{} on '{}': its transform is not a usable placement; not moved",
                          collider.GetType().simpleName, collider.GetGameObject().Name());
            return;
        }
        if (!collider.m_ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(ownerPosition);
            def.angle = ownerAngle;
            collider.m_ownBody = m_world->CreateBody(&def);
            collider.m_shapeDirty = true;
        } else if ((FromB2(collider.m_ownBody->GetPosition()) - ownerPosition).SqrMagnitude() >
                       kPoseTolerance * kPoseTolerance ||
                   std::fabs(WrapAngle(collider.m_ownBody->GetAngle() - ownerAngle)) >
                       kPoseTolerance) {
            collider.m_ownBody->SetTransform(ToB2(ownerPosition), ownerAngle);
            WakeAround(collider);
        }
        // Reads the pose back from Box2D, as it may differ from the transform's within the
        // tolerance and the shapes are stored relative to the body.
        ownerAngle = collider.m_ownBody->GetAngle();
        ownerPosition = FromB2(collider.m_ownBody->GetPosition());
        target = collider.m_ownBody;
    }
    if (!collider.m_shapeDirty && version == collider.m_syncedVersion &&
        collider.m_fixtureBody == target) {
        return;
    }
    collider.m_syncedVersion = version;
    // Maps collider-local points to body-local ones, scale included. With the body at (10,0) and
    // the collider at (12,0) scaled by 2, the local point (1,0) lies at (14,0) in the world and at
    // (4,0) on the body.
    const Affine2D toBody = Affine2D::InversePose(ownerPosition, ownerAngle) *
                            Affine2D::FromMatrix(transform.LocalToWorldMatrix());
    // Grows with the distance from the origin because floats get coarser there: about 0.01 at 1000
    // units. A fixed small value would take rounding for a change and rebuild the fixtures, losing
    // their contacts.
    const float tolerance =
        1e-5f * (1.0f + std::max(std::fabs(ownerPosition.x), std::fabs(ownerPosition.y)));
    if (collider.m_shapeDirty || collider.m_fixtureBody != target ||
        !toBody.NearlyEquals(collider.m_toBody, tolerance)) {
        RebuildFixtures(collider, *target, toBody);
    }
}

void PhysicsWorld2D::RebuildFixtures(Collider2D& collider, b2Body& target, const Affine2D& toBody) {
    // Wakes what touches the old shapes; the call at the end does the same for the new ones.
    WakeAround(collider);
    DestroyFixtures(collider);
    // These must follow DestroyFixtures, which clears m_fixtureBody and sets m_shapeDirty. The
    // flag is cleared even if no shape can be built, so a degenerate collider is not retried at
    // every sync.
    collider.m_fixtureBody = &target;
    collider.m_toBody = toBody;
    collider.m_shapeDirty = false;
    std::vector<LocalShape2D> pieces;
    collider.CollectShapes(pieces);
    std::vector<ShapeBuilder2D::Shape> shapes;
    for (const LocalShape2D& piece : pieces) {
        ShapeBuilder2D::Build(piece, toBody, shapes);
    }
    if (shapes.size() < pieces.size() && !collider.m_warnedDegenerate) {
        collider.m_warnedDegenerate = true;
        Log::WarningF("{} on '{}': {} of {} shape pieces are too small or degenerate and take no "
                      "part in physics",
                      collider.GetType().simpleName, collider.GetGameObject().Name(),
                      pieces.size() - shapes.size(), pieces.size());
    }
    for (const ShapeBuilder2D::Shape& shape : shapes) {
        b2FixtureDef def;
        def.shape = &ShapeBuilder2D::AsShape(shape);
        def.density = 0.0f;
        def.friction = FrictionOf(collider);
        def.restitution = RestitutionOf(collider);
        def.isSensor = collider.m_isTrigger;
        // The link that ColliderOf reads; callbacks, filtering and mass all depend on it.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        collider.m_fixtures.push_back(target.CreateFixture(&def));
    }
    if (Rigidbody2D* rb = collider.m_attachedBody.Get(); rb && rb->m_body == &target) {
        ApplyMass(*rb);
    }
    if (target.GetType() != b2_staticBody) {
        target.SetAwake(true);
    }
    WakeAround(collider);
}

// Leaves the collider without a body and with a dirty shape, so a later sync builds it anew. It
// wakes no neighbours: WakeAround works from the fixtures and has to be called before.
void PhysicsWorld2D::DestroyFixtures(Collider2D& collider) {
    b2Body* body = collider.m_fixtureBody;
    if (body) {
        for (b2Fixture* fixture : collider.m_fixtures) {
            body->DestroyFixture(fixture);
        }
        if (Rigidbody2D* rb = collider.m_attachedBody.Get(); rb && rb->m_body == body) {
            ApplyMass(*rb);
        }
    }
    collider.m_fixtures.clear();
    collider.m_fixtureBody = nullptr;
    collider.m_shapeDirty = true;
}

void PhysicsWorld2D::DestroyOwnBody(Collider2D& collider) {
    if (!collider.m_ownBody) {
        return;
    }
    // Destroying the body would free these fixtures as well and leave m_fixtures with dangling
    // pointers.
    if (collider.m_fixtureBody == collider.m_ownBody) {
        DestroyFixtures(collider);
    }
    m_world->DestroyBody(collider.m_ownBody);
    collider.m_ownBody = nullptr;
}

// Box2D destroys a body's joints together with the body, so each joint on either end is released
// here first and marked for rebuilding.
void PhysicsWorld2D::DestroyJointsOf(b2Body& body) {
    for (Joint2D* joint : m_joints) {
        if (joint->m_joint &&
            (joint->m_joint->GetBodyA() == &body || joint->m_joint->GetBodyB() == &body)) {
            m_world->DestroyJoint(joint->m_joint);
            joint->m_joint = nullptr;
            joint->m_dirty = true;
        }
    }
}

void PhysicsWorld2D::WakeAround(const Collider2D& collider) {
    // Box2D leaves contacts between resting bodies alone; a shape that appears, moves or goes
    // away next to a sleeping body must wake it or nothing would notice.
    for (const b2Fixture* fixture : collider.m_fixtures) {
        // Box2D keeps fixtures of disabled bodies out of its collision tree, so they touch nothing
        // that could need waking.
        if (!fixture->GetBody()->IsEnabled()) {
            continue;
        }
        ForEachFixtureIn(*m_world, ShapeBox(*fixture), [](b2Fixture& other) {
            if (other.GetBody()->GetType() != b2_staticBody) {
                other.GetBody()->SetAwake(true);
            }
        });
    }
}

// Changes friction, bounciness and trigger state on the existing fixtures instead of rebuilding
// them. ApplyMass reads the density again, so a new density is picked up here as well.
void PhysicsWorld2D::ColliderMaterialChanged(Collider2D& collider) {
    for (b2Fixture* fixture : collider.m_fixtures) {
        fixture->SetFriction(FrictionOf(collider));
        fixture->SetRestitution(RestitutionOf(collider));
        fixture->SetSensor(collider.m_isTrigger);
    }
    if (Rigidbody2D* rb = collider.m_attachedBody.Get(); rb && rb->m_body) {
        ApplyMass(*rb);
        if (rb->m_body->GetType() != b2_staticBody) {
            rb->m_body->SetAwake(true);
        }
    }
    WakeAround(collider);
}

// Builds the Box2D joint, or rebuilds it when dirty. Each early return below leaves m_joint null,
// so the next sync tries again; m_warned limits the messages to one per joint.
void PhysicsWorld2D::SyncJoint(Joint2D& joint) {
    if (joint.m_joint && !joint.m_dirty) {
        return;
    }
    if (joint.m_joint) {
        m_world->DestroyJoint(joint.m_joint);
        joint.m_joint = nullptr;
    }
    Rigidbody2D* own = joint.GetComponent<Rigidbody2D>();
    // A missing rigidbody is reported, while one that is just out of the world is waited for in
    // silence.
    if (!own || !own->m_body) {
        if (!own && !joint.m_warned) {
            joint.m_warned = true;
            Log::WarningF("{} on '{}' needs a Rigidbody2D on the same object",
                          joint.GetType().simpleName, joint.GetGameObject().Name());
        }
        return;
    }
    b2Body* connected = m_ground;
    // Tells a connected body that was never set, which means the ground, from one that was set and
    // is now gone.
    if (joint.m_connectedBody.Block()) {
        Rigidbody2D* other = joint.m_connectedBody.Get();
        if (!other || !other->m_body) {
            return; // set but gone or out of the world: the joint idles
        }
        connected = other->m_body;
    }
    // Box2D asserts that a joint's two bodies differ.
    if (connected == own->m_body) {
        if (!joint.m_warned) {
            joint.m_warned = true;
            Log::WarningF("{} on '{}' is connected to its own body", joint.GetType().simpleName,
                          joint.GetGameObject().Name());
        }
        return;
    }
    if (!UsablePoint(joint.m_anchor) ||
        (!joint.m_autoConfigureConnectedAnchor && !UsablePoint(joint.m_connectedAnchor))) {
        if (!joint.m_warned) {
            joint.m_warned = true;
            Log::WarningF("{} on '{}': anchors must be within +-1e6", joint.GetType().simpleName,
                          joint.GetGameObject().Name());
        }
        return;
    }
    joint.m_dirty = false;
    const b2Vec2 worldAnchor = own->m_body->GetWorldPoint(ToB2(joint.m_anchor));
    if (joint.m_autoConfigureConnectedAnchor) {
        // Picks the connected anchor that coincides with the own one right now. With the own body
        // at (2,0), anchor (1,0) and the connected body at (5,0), all unrotated, the world point
        // is (3,0) and the connected anchor (-2,0).
        joint.m_connectedAnchor = FromB2(connected->GetLocalPoint(worldAnchor));
    }
    const b2Vec2 worldConnected = connected->GetWorldPoint(ToB2(joint.m_connectedAnchor));
    joint.ConfigureBeforeCreate(FromB2(worldAnchor), FromB2(worldConnected));
    // The connected body goes first and the own body second; joint settings that depend on
    // direction rely on this order.
    joint.m_joint = joint.CreateJoint(*m_world, *connected, *own->m_body);
}

// ---- stepping ----

void PhysicsWorld2D::Step(float deltaTime) {
    // The negated comparison rejects NaN along with zero and negative times. The lock check stops
    // a nested call made while Box2D is stepping.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime) || m_world->IsLocked()) {
        return;
    }
    SyncTransforms();
    PrepareMoves(deltaTime);
    m_world->Step(deltaTime, kVelocityIterations, kPositionIterations);
    FinishMoves();
    WriteTransforms();
    GatherContacts();
}

// Turns each pending move into the velocity that covers the distance in exactly one step. Contacts
// still act on dynamic bodies, so an obstacle can stop them short.
void PhysicsWorld2D::PrepareMoves(float deltaTime) {
    const b2Vec2 gravity = m_world->GetGravity();
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* body = rb->m_body;
        if (!body) {
            continue;
        }
        // Taken before a move overwrites the velocity; StepVelocityOf reports this value for
        // contacts.
        rb->m_stepStartVelocity = FromB2(body->GetLinearVelocity());
        // Such bodies do not move in the step, and their pending moves are dropped rather than
        // kept for later.
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) {
            rb->m_hasMove = false;
            rb->m_hasRotationMove = false;
            continue;
        }
        const bool dynamic = body->GetType() == b2_dynamicBody;
        if (rb->m_hasMove) {
            rb->m_velocityBeforeStep = FromB2(body->GetLinearVelocity());
            // From x = 1 to 1.5 in 0.02 s this is 25 units per second. Box2D adds gravity and then
            // divides by 1 + time * damping, so the lines below multiply first and subtract
            // afterwards: damping 0.5 makes it 25.25, and gravity -9.81 adds 0.1962 to y.
            b2Vec2 velocity = (1.0f / deltaTime) * (ToB2(rb->m_moveTarget) - body->GetPosition());
            if (dynamic) {
                // Undo what the step adds (gravity) and takes (damping), so the body arrives.
                velocity *= 1.0f + deltaTime * body->GetLinearDamping();
                velocity -= (deltaTime * body->GetGravityScale()) * gravity;
            }
            body->SetLinearVelocity(velocity);
            body->SetAwake(true);
        }
        if (rb->m_hasRotationMove) {
            rb->m_angularVelocityBeforeStep = body->GetAngularVelocity();
            float speed = WrapAngle(rb->m_moveRotationTarget * Mathf::kDeg2Rad - body->GetAngle()) /
                          deltaTime;
            if (dynamic) {
                speed *= 1.0f + deltaTime * body->GetAngularDamping();
            }
            body->SetAngularVelocity(speed);
            body->SetAwake(true);
        }
    }
}

// Gives moved bodies back the velocity they had before the step, so a move leaves no speed behind,
// and clears the request, which lasts for one step.
void PhysicsWorld2D::FinishMoves() {
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* body = rb->m_body;
        if (!body) {
            continue;
        }
        if (rb->m_hasMove) {
            body->SetLinearVelocity(ToB2(rb->m_velocityBeforeStep));
            rb->m_hasMove = false;
        }
        if (rb->m_hasRotationMove) {
            body->SetAngularVelocity(rb->m_angularVelocityBeforeStep);
            rb->m_hasRotationMove = false;
        }
    }
}

void PhysicsWorld2D::WriteTransforms() {
    ++m_stepIndex;
    bool anyWritten = false;
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* body = rb->m_body;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) {
            continue;
        }
        const Vector2 position = FromB2(body->GetPosition());
        const float angle = body->GetAngle();
        // An exact comparison is enough, since a body that did not move keeps the very same
        // numbers. Skipping it leaves the transform's version alone.
        if (position == rb->m_syncedPosition && angle == rb->m_syncedAngle) {
            continue;
        }
        Transform& transform = rb->GetTransform();
        const Vector3 world = transform.Position();
        transform.SetPosition(Vector3(position.x, position.y, world.z));
        // Applies only the change since the last sync, about the world z axis, so a tilt about x
        // or y survives.
        const float turn = angle - rb->m_syncedAngle;
        if (turn != 0.0f) {
            transform.SetRotation(
                Quaternion::AngleAxis(turn * Mathf::kRad2Deg, Vector3::Forward()) *
                transform.Rotation());
        }
        rb->m_syncedPosition = position;
        rb->m_syncedAngle = angle;
        // Read after both writes; otherwise the next sync would take them for an outside edit.
        rb->m_syncedVersion = transform.Version();
        rb->m_writtenStep = m_stepIndex;
        anyWritten = true;
    }
    if (!anyWritten) {
        return;
    }
    // The shapes of written bodies moved with them; nothing about them needs rebuilding.
    for (Collider2D* collider : m_colliders) {
        const Rigidbody2D* rb = collider->m_attachedBody.Get();
        if (rb && collider->m_fixtureBody == rb->m_body && rb->m_writtenStep == m_stepIndex) {
            // Without this, the next SyncCollider would see a new version and work out the
            // placement again for each collider that merely rode along. The step stamp limits it
            // to bodies written just now.
            collider->m_syncedVersion = collider->GetTransform().Version();
        }
    }
}

// Velocity from before the step, as the solver has already changed the current one by the time
// contacts are gathered. Colliders not carried by a rigidbody count as standing still.
Vector2 PhysicsWorld2D::StepVelocityOf(const Collider2D& collider) const {
    const Rigidbody2D* rb = collider.m_attachedBody.Get();
    return (rb && rb->m_body && collider.m_fixtureBody == rb->m_body) ? rb->m_stepStartVelocity
                                                                      : Vector2();
}

void PhysicsWorld2D::GatherContacts() {
    m_contacts.BeginGather();
    std::vector<ContactPoint2D> points;
    for (b2Contact* contact = m_world->GetContactList(); contact; contact = contact->GetNext()) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* ca = ColliderOf(*fa);
        Collider2D* cb = ColliderOf(*fb);
        // Asked again because a layer or the matrix can change while Box2D still lists the old
        // contact.
        if (!ca || !cb || !LayersCollide(ca->m_layer, cb->m_layer)) {
            continue;
        }
        const bool trigger = fa->IsSensor() || fb->IsSensor();
        points.clear();
        if (trigger) {
            // Box2D's sensor flag lags a step and counts polygon skins; test the shapes as they
            // stand after the step instead.
            if (!ShapeTests2D::Overlap(*fa->GetShape(), fa->GetBody()->GetTransform(),
                                       *fb->GetShape(), fb->GetBody()->GetTransform())) {
                continue;
            }
        } else {
            // Box2D lists a contact as soon as the bounding boxes overlap; touching means the
            // shapes really meet.
            if (!contact->IsTouching() || !contact->IsEnabled()) {
                continue;
            }
            b2WorldManifold world;
            contact->GetWorldManifold(&world);
            const b2Manifold* manifold = contact->GetManifold();
            for (int i = 0; i < manifold->pointCount; ++i) {
                ContactPoint2D point;
                point.point = FromB2(world.points[i]);
                point.normal = FromB2(world.normal);
                point.separation = world.separations[i];
                point.normalImpulse = manifold->points[i].normalImpulse;
                point.tangentImpulse = manifold->points[i].tangentImpulse;
                points.push_back(point);
            }
        }
        // Called per pair of fixtures, so two colliders with several shapes can be added more than
        // once in a step. The velocity is that of the second collider as seen from the first:
        // (1,0) and (-3,0) give (-4,0). For triggers the point list is empty.
        m_contacts.AddTouch(*ca, *cb, trigger, points, StepVelocityOf(*cb) - StepVelocityOf(*ca));
    }
    // Has to run before EndGather so that these pairs belong to the same gathering as Box2D's
    // contacts.
    GatherStaticPairs();
    m_contacts.EndGather();
}

void PhysicsWorld2D::GatherStaticPairs() {
    // Box2D makes no contact unless a dynamic body takes part; the game still sees such pairs
    // (a dragged trigger over a static slot, two kinematic bodies), so they are tested here.
    std::vector<ContactPoint2D> points;
    for (Collider2D* collider : m_colliders) {
        for (b2Fixture* fixture : collider->m_fixtures) {
            const b2Body* body = fixture->GetBody();
            // Pairs with a dynamic body come from Box2D's contact list, so they are left out here
            // on both sides to avoid adding them twice.
            if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) {
                continue;
            }
            ForEachFixtureIn(*m_world, ShapeBox(*fixture), [&](b2Fixture& other) {
                const b2Body* otherBody = other.GetBody();
                Collider2D* otherCollider = ColliderOf(other);
                // The search finds each pair from both sides, and only the collider with the lower
                // id reports it: ids 4 and 9 are added while visiting 4 and skipped while visiting
                // 9. Equal ids rule out the collider itself. Colliders of one object are excluded
                // separately, since without a rigidbody each has its own static body.
                if (!otherCollider || otherCollider->InstanceId() <= collider->InstanceId() ||
                    otherBody == body || otherBody->GetType() == b2_dynamicBody ||
                    otherCollider->GameObjectPtr() == collider->GameObjectPtr() ||
                    !LayersCollide(collider->m_layer, otherCollider->m_layer)) {
                    return;
                }
                const bool trigger = fixture->IsSensor() || other.IsSensor();
                points.clear();
                if (trigger) {
                    if (!ShapeTests2D::Overlap(*fixture->GetShape(), body->GetTransform(),
                                               *other.GetShape(), otherBody->GetTransform())) {
                        return;
                    }
                } else {
                    b2WorldManifold world;
                    const int count =
                        ShapeTests2D::Collide(*fixture->GetShape(), body->GetTransform(),
                                              *other.GetShape(), otherBody->GetTransform(), world);
                    if (count == 0) {
                        return;
                    }
                    for (int i = 0; i < count; ++i) {
                        // The impulses keep their zero defaults, as no solver has worked on this
                        // pair.
                        ContactPoint2D point;
                        point.point = FromB2(world.points[i]);
                        point.normal = FromB2(world.normal);
                        point.separation = world.separations[i];
                        points.push_back(point);
                    }
                }
                m_contacts.AddTouch(*collider, *otherCollider, trigger, points,
                                    StepVelocityOf(*otherCollider) - StepVelocityOf(*collider));
            });
        }
    }
}

void PhysicsWorld2D::DeliverCallbacks() {
    m_contacts.Deliver(ShuttingDown());
}

} // namespace engine
