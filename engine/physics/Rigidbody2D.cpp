/*
 * Connects a rigid body component to its Box2D body through PhysicsWorld2D. Enabling registers it
 * with the current world; disabling or destruction unregisters it. Setters check the value, store
 * it in the component and then have the world or the body apply it. Getters of motion and
 * placement read the body while there is one, and otherwise fall back to pending values or the
 * transform. Angles are degrees in this interface and radians in Box2D, so they are converted at
 * that border.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureQuery2D.h"
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(Rigidbody2D)

namespace {

// Larger values overflow Box2D's step into infinities and then NaNs, which it asserts on.
constexpr float kMaxValue = 1.0e6f;

// The bound is inclusive: 1000000 passes, while 1000001, infinities and NaN fail. A vector needs
// both components to pass.
bool Usable(float v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxValue;
}
bool Usable(Vector2 v) {
    return Usable(v.x) && Usable(v.y);
}

} // namespace

// The world lists bodies by raw pointer, so a destroyed component must not stay registered.
Rigidbody2D::~Rigidbody2D() {
    if (m_world) {
        m_world->Unregister(*this);
    }
}

void Rigidbody2D::OnEnabled() {
    Component::OnEnabled();
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
        world->Register(*this);
    }
}

void Rigidbody2D::OnDisabled() {
    Component::OnDisabled();
    if (m_world) {
        m_world->Unregister(*this);
    }
}

// A new parent can change which body the colliders belong to. This only sets a flag; the
// attachments are worked out later, so several hierarchy changes cost one pass.
void Rigidbody2D::OnParentChanged() {
    Component::OnParentChanged();
    if (m_world) {
        m_world->MarkAttachmentsDirty();
    }
}

// On false the warning is already logged, so callers just return and keep the old value.
bool Rigidbody2D::SettingUsable(float value, const char* what) const {
    if (Usable(value)) {
        return true;
    }
    Log::WarningF("Rigidbody2D on '{}': {} must be a number within +-{}; unchanged",
                  GetGameObject().Name(), what, kMaxValue);
    return false;
}

// The world reads the settings from this component, so setters must store the new value before
// calling this. Without a world, only the stored value changes.
void Rigidbody2D::ApplyBodySettings() {
    if (m_world) {
        m_world->ApplyBodySettings(*this);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_bodyType = type;
    ApplyBodySettings();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_simulated = simulated;
    ApplyBodySettings();
}

bool Rigidbody2D::InSimulation() const {
    return m_body && m_simulated && m_body->IsEnabled();
}

float Rigidbody2D::Mass() const {
    if (!m_useAutoMass) {
        return m_mass;
    }
    // Reading the automatic mass can therefore update bodies and colliders, despite the const. A
    // manually set mass returns above without that cost.
    if (m_world) {
        m_world->SyncTransforms(); // colliders added since the last step count
    }
    return m_autoMass;
}

void Rigidbody2D::SetMass(float mass) {
    if (!std::isfinite(mass)) {
        Log::WarningF("Rigidbody2D on '{}': mass must be finite; unchanged",
                      GetGameObject().Name());
        return;
    }
    // Stored even while automatic mass is on, so that Mass() has a value to report once it is
    // switched off.
    m_mass = mass;
    if (m_world) {
        m_world->ApplyMass(*this);
    }
}

void Rigidbody2D::SetUseAutoMass(bool useAutoMass) {
    m_useAutoMass = useAutoMass;
    if (m_world) {
        m_world->ApplyMass(*this);
    }
}

float Rigidbody2D::Inertia() const {
    if (!m_body) {
        return 0.0f;
    }
    // Box2D reports inertia about the body's origin, so the parallel axis term is removed to get
    // it about the center of mass. With mass 2, center (3, 0) and a reported 20, the result is 20
    // - 2 * 9 = 2.
    const b2Vec2 center = m_body->GetLocalCenter();
    return m_body->GetInertia() - m_body->GetMass() * b2Dot(center, center);
}

Vector2 Rigidbody2D::WorldCenterOfMass() const {
    if (m_body) {
        return FromB2(m_body->GetWorldCenter());
    }
    return Vector2(GetTransform().Position());
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (SettingUsable(scale, "gravity scale")) {
        m_gravityScale = scale;
        ApplyBodySettings();
    }
}

void Rigidbody2D::SetLinearDrag(float drag) {
    if (SettingUsable(drag, "linear drag")) {
        // Negative drag becomes zero without a warning: -2 is stored as 0.
        m_linearDrag = std::fmax(0.0f, drag);
        ApplyBodySettings();
    }
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (SettingUsable(drag, "angular drag")) {
        m_angularDrag = std::fmax(0.0f, drag);
        ApplyBodySettings();
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    ApplyBodySettings();
}

Vector2 Rigidbody2D::Velocity() const {
    return m_body ? FromB2(m_body->GetLinearVelocity()) : m_pendingVelocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!Usable(velocity)) {
        Log::WarningF("Rigidbody2D on '{}': velocity must be within +-1e6; unchanged",
                      GetGameObject().Name());
        return;
    }
    // Kept besides the body's own velocity so that Velocity() can answer while there is no body.
    m_pendingVelocity = velocity;
    if (m_body) {
        m_body->SetLinearVelocity(ToB2(velocity));
    }
}

float Rigidbody2D::AngularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * Mathf::kRad2Deg : m_pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!SettingUsable(degreesPerSecond, "angular velocity")) {
        return;
    }
    m_pendingAngularVelocity = degreesPerSecond;
    if (m_body) {
        m_body->SetAngularVelocity(degreesPerSecond * Mathf::kDeg2Rad);
    }
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    if (!m_body || !Usable(worldPoint)) {
        return Velocity();
    }
    // Adds the spin around the center of mass to the linear velocity. At velocity (1, 0) and 2
    // radians per second, a point 3 units right of the center moves at (1, 6).
    return FromB2(m_body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

Vector2 Rigidbody2D::Position() const {
    if (m_body) {
        return FromB2(m_body->GetPosition());
    }
    return Vector2(GetTransform().Position());
}

float Rigidbody2D::Rotation() const {
    if (m_body) {
        return m_body->GetAngle() * Mathf::kRad2Deg;
    }
    Vector2 position;
    float radians = 0.0f;
    PhysicsWorld2D::PoseOf(GetTransform(), position, radians);
    return radians * Mathf::kRad2Deg;
}

void Rigidbody2D::SetPosition(Vector2 position) {
    if (!Usable(position)) {
        Log::WarningF("Rigidbody2D on '{}': position must be within +-1e6; unchanged",
                      GetGameObject().Name());
        return;
    }
    // The world handles the jump when there is one; the null argument means no rotation was given.
    // Otherwise the transform is written directly, keeping its z because the simulation is flat.
    if (m_world) {
        m_world->Teleport(*this, &position, nullptr);
        return;
    }
    Transform& transform = GetTransform();
    transform.SetPosition(Vector3(position.x, position.y, transform.Position().z));
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!SettingUsable(degrees, "rotation")) {
        return;
    }
    if (m_world) {
        m_world->Teleport(*this, nullptr, &degrees);
        return;
    }
    Transform& transform = GetTransform();
    // Only the z angle belongs to the simulation plane, so the x and y angles are written back as
    // they were.
    const Vector3 euler = transform.EulerAngles();
    transform.SetEulerAngles(Vector3(euler.x, euler.y, degrees));
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!Usable(position)) {
        Log::WarningF("Rigidbody2D on '{}': move target must be within +-1e6; ignored",
                      GetGameObject().Name());
        return;
    }
    // Static bodies and components without a body are placed at once. Others only record a target
    // here, and a later call replaces an earlier one: (1, 0) then (2, 0) leaves (2, 0).
    if (m_bodyType == RigidbodyType2D::Static || !m_body) {
        SetPosition(position);
        return;
    }
    m_hasMove = true;
    m_moveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!SettingUsable(degrees, "move rotation")) {
        return;
    }
    if (m_bodyType == RigidbodyType2D::Static || !m_body) {
        SetRotation(degrees);
        return;
    }
    // Has its own flag, so a position move and a rotation move can be pending together.
    m_hasRotationMove = true;
    m_moveRotationTarget = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (m_world) {
        m_world->SyncTransforms(); // the mass must include colliders added since the last step
    }
    // Checked after the sync. Unusable forces are dropped without a warning, unlike in the
    // setters.
    if (!m_body || !Usable(force)) {
        return;
    }
    // An impulse changes velocity at once, by impulse over mass: 10 on mass 2 adds 5. A force
    // accumulates until the next step and acts over its duration, so 10 on mass 2 for 0.02 seconds
    // adds 0.1. Passing true wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) {
        m_body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        m_body->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (m_world) {
        m_world->SyncTransforms(); // the mass must include colliders added since the last step
    }
    if (!m_body || !Usable(force) || !Usable(worldPoint)) {
        return;
    }
    // Off the center of mass this also turns the body: (0, 4) applied 3 units to the right of the
    // center gives a torque of 12.
    if (mode == ForceMode2D::Impulse) {
        m_body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    } else {
        m_body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (m_world) {
        m_world->SyncTransforms(); // the mass must include colliders added since the last step
    }
    if (!m_body || !Usable(torque)) {
        return;
    }
    // The value is not in degrees: an angular impulse of 6 on an inertia of 3 adds 2 radians per
    // second.
    if (mode == ForceMode2D::Impulse) {
        m_body->ApplyAngularImpulse(torque, true);
    } else {
        m_body->ApplyTorque(torque, true);
    }
}

bool Rigidbody2D::IsAwake() const {
    return m_body && m_body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (m_body) {
        m_body->SetAwake(true);
    }
}

// Box2D also clears the velocities and accumulated forces of a body put to sleep, so waking it
// does not resume the old motion.
void Rigidbody2D::Sleep() {
    if (m_body) {
        m_body->SetAwake(false);
    }
}

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    std::vector<Collider2D*> result;
    if (!m_world || !m_body) {
        return result;
    }
    // Brings attachments up to date first, since AttachedRigidbody() is compared below.
    m_world->SyncTransforms();
    for (Collider2D* collider : m_world->Colliders()) {
        if (collider->AttachedRigidbody() == this && collider->InSimulation()) {
            result.push_back(collider);
        }
    }
    // The world's list has no fixed order; sorting by instance id makes the result independent of
    // it.
    std::sort(result.begin(), result.end(), [](const Collider2D* l, const Collider2D* r) {
        return l->InstanceId() < r->InstanceId();
    });
    return result;
}

} // namespace engine
