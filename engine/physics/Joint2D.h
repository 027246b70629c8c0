#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody2D.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld2D;

// A joint between the Rigidbody2D on this object and a connected body, or a fixed point of the
// world when m_connectedBody is empty. m_anchor is in this body's frame; m_connectedAnchor in the
// connected body's frame, or a world point without one (frames are unscaled: positions relative
// to the body, turned with it). With m_autoConfigureConnectedAnchor the connected anchor is taken
// where the anchor stands whenever the joint is made; setting it by code turns that off.
//
// Box2D cannot move anchors or swap bodies of an existing joint: such changes remake it at the
// next sync. A connected body that is set but not simulated (or destroyed) leaves the joint idle.
class Joint2D : public Component {
    ENGINE_OBJECT(Joint2D, Component, "engine::Joint2D")
public:
    Joint2D() = default;
    ~Joint2D() override;

    Rigidbody2D* ConnectedBody() const { return m_connectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    bool EnableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool enable);
    Vector2 Anchor() const { return m_anchor; }
    void SetAnchor(Vector2 anchor);
    Vector2 ConnectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);
    bool AutoConfigureConnectedAnchor() const { return m_autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);

    // True while a Box2D joint holds the bodies.
    bool IsActive() const { return m_joint != nullptr; }
    // The body this joint starts from (the Rigidbody2D on its object).
    Rigidbody2D* AttachedRigidbody() const;
    // World positions of both anchors (of the live joint, else as configured now).
    Vector2 WorldAnchor() const;
    Vector2 WorldConnectedAnchor() const;
    // Force the joint applied during the last step, in newtons.
    Vector2 ReactionForce() const;

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    // Makes the Box2D joint between `connected` (body A) and `own` (body B).
    virtual b2Joint* CreateJoint(b2World& world, b2Body& connected, b2Body& own) = 0;
    // Called when the joint exists and a setting that Box2D can change in place changed.
    virtual void ApplyLiveSettings() {}
    // Called right before the joint is made, once both anchors are known in world space.
    virtual void ConfigureBeforeCreate(Vector2 worldAnchor, Vector2 worldConnectedAnchor) {
        (void)worldAnchor;
        (void)worldConnectedAnchor;
    }
    // Remakes the joint at the next sync.
    void MarkDirty();
    // Pushes in-place settings to a live joint.
    void MarkSettingsChanged();
    b2Joint* LiveJoint() const { return m_joint; }

private:
    friend class PhysicsWorld2D;

    Ref<Rigidbody2D> m_connectedBody;
    bool m_enableCollision = false;
    Vector2 m_anchor;
    Vector2 m_connectedAnchor;
    bool m_autoConfigureConnectedAnchor = true;
    ENGINE_FIELDS(m_connectedBody, m_enableCollision, m_anchor, m_connectedAnchor,
                  m_autoConfigureConnectedAnchor)

    PhysicsWorld2D* m_world = nullptr;
    std::size_t m_registryIndex = 0;
    b2Joint* m_joint = nullptr;
    bool m_dirty = true;
    bool m_warned = false;
};

} // namespace engine
