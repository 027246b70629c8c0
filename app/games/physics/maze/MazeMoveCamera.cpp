/*
 * Moves the baby and then the camera from one maze segment to the next, in a single routine spread
 * over frames. Each exit compares the camera's position with its own start position to decide
 * whether its object is active. When the camera arrives, the manager is told to check the exits
 * again, which is why the camera has to land exactly on its destination.
 */
#include "app/games/physics/maze/MazeMoveCamera.h"

#include "app/games/physics/maze/AnimalMazeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::AnimalMaze {

ENGINE_REGISTER(MazeMoveCamera)

namespace {

float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Compared with squared distances, so it allows a gap of about 0.00001 units.
constexpr float kSamePlace = 1e-10f;

} // namespace

void MazeMoveCamera::OnCreated() {
    Component::OnCreated();
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    CheckTriggerStatus();
}

void MazeMoveCamera::CheckTriggerStatus() {
    // Without a camera the exit counts as not live and its object is switched off.
    const bool live = m_mainCam && SquaredDistance(m_mainCam->GetTransform().Position(),
                                                   m_startCamPos) < kSamePlace;
    if (GetGameObject().ActiveSelf() != live) {
        GetGameObject().SetActive(live);
    }
}

engine::Vector3 MazeMoveCamera::GetPlayerMovementDirection() const {
    switch (m_eMoveDirection) {
    case EMoveDirection::UP:
        return {0.0f, 1.0f, 0.0f};
    case EMoveDirection::DOWN:
        return {0.0f, -1.0f, 0.0f};
    case EMoveDirection::LEFT:
        return {-1.0f, 0.0f, 0.0f};
    case EMoveDirection::RIGHT:
        return {1.0f, 0.0f, 0.0f};
    case EMoveDirection::NONE:
        break;
    }
    return engine::Vector3::Zero();
}

void MazeMoveCamera::MovePlayerToNextSegment(engine::Rigidbody2D& body, engine::Vector3 playerPos) {
    // The body is held through a Ref and tested on each step, so the push can go on without it.
    StartRoutine(PushCO(engine::Ref<engine::Rigidbody2D>(&body), playerPos));
}

engine::Routine MazeMoveCamera::PushCO(engine::Ref<engine::Rigidbody2D> body,
                                       engine::Vector3 from) {
    // The target is measured from the exit, not from the baby: an exit at (4, 1) facing RIGHT
    // sends the baby to (6, 1). With NONE the target is the exit itself.
    const engine::Vector3 at = GetTransform().Position();
    const engine::Vector3 dir = GetPlayerMovementDirection();
    const engine::Vector3 destination{at.x + 2.0f * dir.x, at.y + 2.0f * dir.y,
                                      at.z + 2.0f * dir.z};
    float t = 0.0f;
    while (t <= 1.0f) {
        // At 5 per second, t passes 1 after about 0.2 s whatever the frame rate. The loop ends
        // only once t is above 1, and the clamp makes that last step land on the destination
        // instead of beyond it.
        t += 5.0f * engine::Time::DeltaTime();
        const float k = std::clamp(t, 0.0f, 1.0f);
        if (body) {
            body->MovePosition(
                {from.x + (destination.x - from.x) * k, from.y + (destination.y - from.y) * k});
        }
        co_await engine::NextFrame();
    }
    // The camera starts only after the push is over; if it is missing or disappears, the routine
    // ends without calling the manager.
    while (m_mainCam) {
        engine::Transform& cam = m_mainCam->GetTransform();
        const engine::Vector3 now = cam.Position();
        if (SquaredDistance(now, m_camDestinationPos) < kSamePlace) {
            // Removes the last tiny difference before the exits are checked against the camera's
            // position.
            cam.SetPosition(m_camDestinationPos);
            if (AnimalMazeManager* manager = AnimalMazeManager::Find()) {
                manager->CheckCameraTriggers();
            }
            co_return;
        }
        const AnimalMazeManager* manager = AnimalMazeManager::Find();
        const float step = (manager ? manager->camMoveSpeed : 5.0f) * engine::Time::DeltaTime();
        const float dx = m_camDestinationPos.x - now.x, dy = m_camDestinationPos.y - now.y,
                    dz = m_camDestinationPos.z - now.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // A step that would reach or pass the target lands on it: with 0.05 left and a step of
        // 0.08 the camera is set to the destination. The division is never by zero, since
        // near-zero distances returned above.
        cam.SetPosition(distance <= step ? m_camDestinationPos
                                         : engine::Vector3{now.x + dx / distance * step,
                                                           now.y + dy / distance * step,
                                                           now.z + dz / distance * step});
        co_await engine::NextFrame();
    }
}

} // namespace Pemlo::AnimalMaze
