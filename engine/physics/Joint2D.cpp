/*
 * Holds the settings common to joints and their tie to the physics world, while derived classes
 * make the Box2D joint itself. Enabling registers the component with the current world; disabling
 * or destroying it unregisters it. Changes to bodies and anchors only set m_dirty, whereas
 * MarkSettingsChanged acts on a live joint at once.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/FixtureQuery2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>

#include <cmath>

namespace engine {

namespace {

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Where a point of a body's frame stands in the world, from the body's transform.
Vector2 PlaceOnBody(const Rigidbody2D& body, Vector2 local) {
    Vector2 position;
    float radians = 0.0f;
    PhysicsWorld2D::PoseOf(body.GetTransform(), position, radians);
    return Affine2D::FromPose(position, radians).Apply(local);
}

} // namespace

Joint2D::~Joint2D() {
    if (m_world) {
        m_world->Unregister(*this);
    }
}

void Joint2D::OnEnabled() {
    Component::OnEnabled();
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) {
        world->Register(*this);
    }
}

void Joint2D::OnDisabled() {
    Component::OnDisabled();
    if (m_world) {
        m_world->Unregister(*this);
    }
}

void Joint2D::MarkDirty() {
    m_dirty = true;
    m_warned = false;
}

void Joint2D::MarkSettingsChanged() {
    if (m_joint) {
        ApplyLiveSettings();
        // Box2D does not solve sleeping bodies, so a changed setting could go unnoticed until
        // something else woke them.
        m_joint->GetBodyA()->SetAwake(true);
        m_joint->GetBodyB()->SetAwake(true);
    }
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    m_connectedBody = Ref<Rigidbody2D>(body);
    MarkDirty();
}

void Joint2D::SetEnableCollision(bool enable) {
    m_enableCollision = enable;
    MarkDirty();
}

void Joint2D::SetAnchor(Vector2 anchor) {
    // Returning before MarkDirty leaves a working joint in place instead of having it remade for a
    // rejected value.
    if (!Finite(anchor)) {
        Log::WarningF("{} on '{}': anchor must be finite; unchanged", GetType().simpleName,
                      GetGameObject().Name());
        return;
    }
    m_anchor = anchor;
    MarkDirty();
}

void Joint2D::SetConnectedAnchor(Vector2 anchor) {
    if (!Finite(anchor)) {
        Log::WarningF("{} on '{}': connected anchor must be finite; unchanged",
                      GetType().simpleName, GetGameObject().Name());
        return;
    }
    m_connectedAnchor = anchor;
    // Otherwise the next remake would replace the anchor given here with a computed one.
    m_autoConfigureConnectedAnchor = false;
    MarkDirty();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    m_autoConfigureConnectedAnchor = autoConfigure;
    MarkDirty();
}

Rigidbody2D* Joint2D::AttachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

Vector2 Joint2D::WorldAnchor() const {
    if (m_joint) {
        // This object's body is body B of the Box2D joint, so its anchor is B and the connected
        // one is A.
        return FromB2(m_joint->GetAnchorB());
    }
    const Rigidbody2D* own = AttachedRigidbody();
    return own ? PlaceOnBody(*own, m_anchor) : m_anchor;
}

Vector2 Joint2D::WorldConnectedAnchor() const {
    if (m_joint) {
        return FromB2(m_joint->GetAnchorA());
    }
    const Rigidbody2D* connected = m_connectedBody.Get();
    // Without a connected body the stored anchor is already a world point and needs no placing.
    return connected ? PlaceOnBody(*connected, m_connectedAnchor) : m_connectedAnchor;
}

Vector2 Joint2D::ReactionForce() const {
    const float step = Time::FixedDeltaTime();
    // Written as a negation so that a NaN step is refused along with zero and negative ones. A
    // step of 0.02 passes 50 to Box2D as the inverse step.
    if (!m_joint || !(step > 0.0f)) {
        return Vector2();
    }
    return FromB2(m_joint->GetReactionForce(1.0f / step));
}

} // namespace engine
