#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsTypes2D.h"

#include <cstdint>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

// A body of the 2D simulation. Colliders on this object and on children without a body of their
// own belong to it. The simulation works in x/y with rotation about z; after each step the body
// writes its placement back to the transform, and a transform moved by code teleports the body.
//
// Mass: by default an explicit mass (m_mass) that stays as set through body type switches and
// collider changes; with m_useAutoMass the colliders' densities decide. The centre of mass and the
// rotational inertia follow the colliders' shapes either way.
class Rigidbody2D final : public Component {
    ENGINE_OBJECT(Rigidbody2D, Component, "engine::Rigidbody2D")
public:
    // Box2D cannot simulate a dynamic body without mass; lighter explicit masses act as this.
    static constexpr float kMinSimulatedMass = 1e-4f;

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return m_bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsDynamic() const { return m_bodyType == RigidbodyType2D::Dynamic; }

    // A body that is not simulated takes no part in contacts, queries or joints.
    bool Simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);
    // Enabled, active, simulated and known to the physics world.
    bool InSimulation() const;

    // The explicit mass as set (0 is kept as 0), or the colliders' mass with auto mass.
    float Mass() const;
    void SetMass(float mass);
    bool UseAutoMass() const { return m_useAutoMass; }
    void SetUseAutoMass(bool useAutoMass);
    float Inertia() const;
    Vector2 WorldCenterOfMass() const;

    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    float LinearDrag() const { return m_linearDrag; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    // The body's placement in the simulation plane (rotation in degrees about z).
    Vector2 Position() const;
    float Rotation() const;
    // Teleports: the body (and its transform) are placed at once, ignoring contacts.
    void SetPosition(Vector2 position);
    void SetRotation(float degrees);
    // A physics move during the next fixed step: dynamic bodies are stopped by what they hit,
    // kinematic ones push through. The last call before a step wins; static bodies teleport.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    // Colliders currently simulated as part of this body, oldest first.
    std::vector<Collider2D*> GetAttachedColliders() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;

private:
    friend class PhysicsWorld2D;

    void ApplyBodySettings();
    bool SettingUsable(float value, const char* what) const;

    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    bool m_simulated = true;
    bool m_useAutoMass = false;
    float m_mass = 1.0f;
    float m_linearDrag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_gravityScale = 1.0f;
    bool m_freezeRotation = false;
    ENGINE_FIELDS(m_bodyType, m_simulated, m_useAutoMass, m_mass, m_linearDrag, m_angularDrag,
                  m_gravityScale, m_freezeRotation)

    // Runtime state, owned by the physics world while registered.
    PhysicsWorld2D* m_world = nullptr;
    b2Body* m_body = nullptr;
    std::size_t m_registryIndex = 0;
    // Velocities wanted before the body exists (or while it is out of the world).
    Vector2 m_pendingVelocity;
    float m_pendingAngularVelocity = 0.0f;
    bool m_hasMove = false;
    Vector2 m_moveTarget;
    bool m_hasRotationMove = false;
    float m_moveRotationTarget = 0.0f;
    // Placement last exchanged with the transform, to tell code moves from our own writes.
    std::uint64_t m_syncedVersion = 0;
    Vector2 m_syncedPosition;
    float m_syncedAngle = 0.0f;
    Vector2 m_velocityBeforeStep;
    float m_angularVelocityBeforeStep = 0.0f;
    Vector2 m_stepStartVelocity;
    bool m_massDirty = true;
    float m_autoMass = 0.0f;
    int m_depth = 0;
    std::uint64_t m_writtenStep = 0;
};

} // namespace engine
