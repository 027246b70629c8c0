#pragma once

#include "app/games/physics/maze/EMoveDirection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace Pemlo::AnimalMaze {

// A segment's exit: live (its object shown) only while the camera stands at the segment it
// leaves. Reached by the baby, it pushes the baby 2 units on in its direction (0.2 s), then moves
// the camera to the next segment and lets the manager update every exit.
class MazeMoveCamera : public engine::Component {
    ENGINE_OBJECT(MazeMoveCamera, engine::Component, "Pemlo::AnimalMaze::MazeMoveCamera")
public:
    void OnCreated() override;

    // Shows the exit's object exactly when the camera stands at m_startCamPos.
    void CheckTriggerStatus();
    // Starts a push of `body` from `playerPos`, then the camera's move.
    void MovePlayerToNextSegment(engine::Rigidbody2D& body, engine::Vector3 playerPos);
    // The unit vector of the push direction (zero for NONE).
    engine::Vector3 GetPlayerMovementDirection() const;

    const engine::Vector3& startCamPos() const { return m_startCamPos; }
    const engine::Vector3& camDestinationPos() const { return m_camDestinationPos; }
    EMoveDirection moveDirection() const { return m_eMoveDirection; }

private:
    engine::Routine PushCO(engine::Ref<engine::Rigidbody2D> body, engine::Vector3 from);

    // Camera positions of the segment this exit leaves and of the next one.
    engine::Vector3 m_startCamPos;
    engine::Vector3 m_camDestinationPos;
    EMoveDirection m_eMoveDirection = EMoveDirection::NONE;
    engine::Ref<engine::Camera> m_mainCam;

    ENGINE_FIELDS(m_startCamPos, m_camDestinationPos, m_eMoveDirection, m_mainCam)
};

} // namespace Pemlo::AnimalMaze
