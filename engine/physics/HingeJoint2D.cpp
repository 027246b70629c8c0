/*
 * Translates hinge settings kept in degrees into a Box2D revolute joint, which works in radians.
 * Setters store their value and call MarkSettingsChanged, which reaches ApplyLiveSettings only
 * while a joint exists; CreateJoint reads the same fields when one is made.
 */
#include "engine/physics/HingeJoint2D.h"

#include "engine/math/Mathf.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(HingeJoint2D)

namespace {

float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

} // namespace

void HingeJoint2D::SetUseLimits(bool useLimits) {
    m_useLimits = useLimits;
    MarkSettingsChanged();
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    // One bad value rejects the pair, so a new limit is not combined with an old one.
    if (!std::isfinite(lowerDegrees) || !std::isfinite(upperDegrees)) {
        return;
    }
    m_lowerAngle = std::min(lowerDegrees, upperDegrees);
    m_upperAngle = std::max(lowerDegrees, upperDegrees);
    MarkSettingsChanged();
}

void HingeJoint2D::SetUseMotor(bool useMotor) {
    m_useMotor = useMotor;
    MarkSettingsChanged();
}

void HingeJoint2D::SetMotorSpeed(float degreesPerSecond) {
    m_motorSpeed = FiniteOr(degreesPerSecond, m_motorSpeed);
    MarkSettingsChanged();
}

void HingeJoint2D::SetMaxMotorTorque(float torque) {
    // A non-finite torque keeps the old value and a negative one becomes 0.
    m_maxMotorTorque = std::max(0.0f, FiniteOr(torque, m_maxMotorTorque));
    MarkSettingsChanged();
}

float HingeJoint2D::JointAngle() const {
    // The cast holds because CreateJoint makes nothing but revolute joints.
    const auto* joint = static_cast<const b2RevoluteJoint*>(LiveJoint());
    return joint ? joint->GetJointAngle() * Mathf::kRad2Deg : 0.0f;
}

float HingeJoint2D::JointSpeed() const {
    const auto* joint = static_cast<const b2RevoluteJoint*>(LiveJoint());
    return joint ? joint->GetJointSpeed() * Mathf::kRad2Deg : 0.0f;
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body& connected, b2Body& own) {
    b2RevoluteJointDef def;
    def.bodyA = &connected;
    def.bodyB = &own;
    def.localAnchorA.Set(ConnectedAnchor().x, ConnectedAnchor().y);
    def.localAnchorB.Set(Anchor().x, Anchor().y);
    // Makes the present pose angle 0: with this body at 50 degrees and the connected one at 20,
    // the reference is 30 degrees.
    def.referenceAngle = own.GetAngle() - connected.GetAngle();
    def.collideConnected = EnableCollision();
    def.enableLimit = m_useLimits;
    const float lower = FiniteOr(m_lowerAngle, 0.0f);
    const float upper = FiniteOr(m_upperAngle, 0.0f);
    // Sorted again because Box2D expects the lower limit not to exceed the upper.
    def.lowerAngle = std::min(lower, upper) * Mathf::kDeg2Rad;
    def.upperAngle = std::max(lower, upper) * Mathf::kDeg2Rad;
    def.enableMotor = m_useMotor;
    def.motorSpeed = FiniteOr(m_motorSpeed, 0.0f) * Mathf::kDeg2Rad;
    def.maxMotorTorque = std::max(0.0f, FiniteOr(m_maxMotorTorque, 0.0f));
    return world.CreateJoint(&def);
}

void HingeJoint2D::ApplyLiveSettings() {
    // Must run only with a live joint, as the pointer is used unchecked; MarkSettingsChanged
    // ensures that.
    auto* joint = static_cast<b2RevoluteJoint*>(LiveJoint());
    const float lower = FiniteOr(m_lowerAngle, 0.0f);
    const float upper = FiniteOr(m_upperAngle, 0.0f);
    joint->EnableLimit(m_useLimits);
    joint->SetLimits(std::min(lower, upper) * Mathf::kDeg2Rad,
                     std::max(lower, upper) * Mathf::kDeg2Rad);
    joint->EnableMotor(m_useMotor);
    joint->SetMotorSpeed(m_motorSpeed * Mathf::kDeg2Rad);
    joint->SetMaxMotorTorque(m_maxMotorTorque);
}

} // namespace engine
