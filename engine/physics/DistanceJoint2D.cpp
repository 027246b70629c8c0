/*
 * Builds a Box2D distance joint that acts as a rod or a rope, depending on its length bounds.
 * ConfigureBeforeCreate may measure the distance, CreateJoint then uses it, and ApplyLiveSettings
 * updates an existing joint in place. Both paths pass the distance through UsableLength.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <box2d/b2_common.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(DistanceJoint2D)

namespace {

// Keeps the length between b2_linearSlop and 1.0e6, so a distance of 0 becomes b2_linearSlop, as
// does NaN or infinity.
float UsableLength(float distance) {
    return std::isfinite(distance) ? std::clamp(distance, b2_linearSlop, 1.0e6f) : b2_linearSlop;
}

} // namespace

void DistanceJoint2D::SetDistance(float distance) {
    if (!std::isfinite(distance)) {
        return;
    }
    m_distance = std::max(0.0f, distance);
    // Otherwise the next ConfigureBeforeCreate would overwrite the distance just set.
    m_autoConfigureDistance = false;
    MarkSettingsChanged();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxDistanceOnly) {
    m_maxDistanceOnly = maxDistanceOnly;
    MarkSettingsChanged();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool autoConfigure) {
    m_autoConfigureDistance = autoConfigure;
    // Measuring happens only in ConfigureBeforeCreate, so applying live settings would not be
    // enough.
    MarkDirty();
}

float DistanceJoint2D::CurrentDistance() const {
    const auto* joint = static_cast<const b2DistanceJoint*>(LiveJoint());
    return joint ? joint->GetCurrentLength() : (WorldAnchor() - WorldConnectedAnchor()).Magnitude();
}

void DistanceJoint2D::ConfigureBeforeCreate(Vector2 worldAnchor, Vector2 worldConnectedAnchor) {
    if (m_autoConfigureDistance) {
        m_distance = (worldAnchor - worldConnectedAnchor).Magnitude();
    }
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, b2Body& connected, b2Body& own) {
    b2DistanceJointDef def;
    // The connected body is A and the own body is B, so the anchors below must follow that order.
    def.bodyA = &connected;
    def.bodyB = &own;
    def.localAnchorA.Set(ConnectedAnchor().x, ConnectedAnchor().y);
    def.localAnchorB.Set(Anchor().x, Anchor().y);
    def.length = UsableLength(m_distance);
    def.maxLength = def.length;
    // Equal bounds make a rod; a lower bound of 0 lets the anchors come closer, like a rope.
    def.minLength = m_maxDistanceOnly ? 0.0f : def.length;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = EnableCollision();
    return world.CreateJoint(&def);
}

void DistanceJoint2D::ApplyLiveSettings() {
    auto* joint = static_cast<b2DistanceJoint*>(LiveJoint());
    const float length = UsableLength(m_distance);
    // Box2D clamps each bound against the other, so open the range before setting both.
    joint->SetMinLength(0.0f);
    joint->SetMaxLength(length);
    joint->SetMinLength(m_maxDistanceOnly ? 0.0f : length);
    joint->SetLength(length);
}

} // namespace engine
