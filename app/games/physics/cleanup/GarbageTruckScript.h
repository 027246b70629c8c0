#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace Pemlo::CleanUp {

// The garbage truck: each time it is enabled it starts a round (the manager's throws) and
// drives across the scene in m_moveDuration seconds, then switches itself off.
class GarbageTruckScript : public engine::Component {
    ENGINE_OBJECT(GarbageTruckScript, engine::Component, "Pemlo::CleanUp::GarbageTruckScript")
public:
    GarbageTruckScript() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    bool extendLowerBounds() const { return m_extendLowerBounds; }

private:
    engine::Routine DriveCO();

    // World x where the drive ends.
    float m_destinationXPos = 16.0f;
    float m_defaultYPos = -3.2f;
    // Height of the drive on screens narrower than the reference.
    float m_loweredYPos = -3.5f;
    // Seconds the drive takes.
    float m_moveDuration = 5.0f;
    float m_defaultScreenWidth = 1920.0f;
    float m_defaultScreenHeight = 1080.0f;

    // Runtime state.
    engine::Vector3 m_startingPosition;
    bool m_extendLowerBounds = false;

    ENGINE_FIELDS(m_destinationXPos, m_defaultYPos, m_loweredYPos, m_moveDuration,
                  m_defaultScreenWidth, m_defaultScreenHeight)
};

} // namespace Pemlo::CleanUp
