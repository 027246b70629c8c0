#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// Spins its object around the vertical axis at a constant 100 degrees per second.
class Rotate : public engine::Component {
    ENGINE_OBJECT(Rotate, engine::Component, "Rotate")
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    Rotate() = default;

    void OnStarted() override;
    void OnFrame() override;

    // Euler angles in degrees: taken from the object before its first frame.
    engine::Vector3 angle;

private:
    ENGINE_FIELDS(angle)
};
