#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// A stand-alone trial of the cards' whirl for one object: travel to the centre, then circle it
// for 5 s while the radius grows to its target. No scene uses it.
class CircularShuffleScript : public engine::Component {
    ENGINE_OBJECT(CircularShuffleScript, engine::Component, "CircularShuffleScript")
public:
    CircularShuffleScript() = default;

    void OnStarted() override;

private:
    engine::Routine Whirl();

    engine::Vector3 m_shuffleCentre;
    // Radians per second and world units; drawn again when the whirl starts.
    float m_rotationSpeed = 5.0f;
    float m_targetRadius = 0.3f;
    float m_moveToCentreSpeed = 3.0f;

    ENGINE_FIELDS(m_shuffleCentre, m_rotationSpeed, m_targetRadius, m_moveToCentreSpeed)
};
