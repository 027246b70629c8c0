#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

// A pin: the body turns freely about the anchor (optionally within limits, optionally driven by
// a motor). Angles are the body's turn relative to the connected body since the joint was made,
// in degrees, counter-clockwise positive.
class HingeJoint2D final : public Joint2D {
    ENGINE_OBJECT(HingeJoint2D, Joint2D, "engine::HingeJoint2D")
public:
    bool UseLimits() const { return m_useLimits; }
    void SetUseLimits(bool useLimits);
    float LowerAngle() const { return m_lowerAngle; }
    float UpperAngle() const { return m_upperAngle; }
    // The smaller value becomes the lower limit.
    void SetLimits(float lowerDegrees, float upperDegrees);
    bool UseMotor() const { return m_useMotor; }
    void SetUseMotor(bool useMotor);
    float MotorSpeed() const { return m_motorSpeed; }
    void SetMotorSpeed(float degreesPerSecond);
    float MaxMotorTorque() const { return m_maxMotorTorque; }
    void SetMaxMotorTorque(float torque);

    float JointAngle() const;
    float JointSpeed() const;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body& connected, b2Body& own) override;
    void ApplyLiveSettings() override;

private:
    bool m_useLimits = false;
    float m_lowerAngle = 0.0f;
    float m_upperAngle = 359.0f;
    bool m_useMotor = false;
    float m_motorSpeed = 0.0f;
    float m_maxMotorTorque = 10000.0f;
    ENGINE_FIELDS(m_useLimits, m_lowerAngle, m_upperAngle, m_useMotor, m_motorSpeed,
                  m_maxMotorTorque)
};

} // namespace engine
