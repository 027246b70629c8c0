/*
 * Lets one finger drag an object on the player layer. Each frame OnFrame first follows the touches
 * and calls Press when a finger lands, then updates the pointer's world position, and last moves
 * the grabbed body towards the finger at a limited speed. Press stores the target, its screen
 * depth and the grab offset, which the later frames use. When the game is over the target is
 * dropped and new presses grab nothing, though the finger is still tracked.
 */
#include "app/games/physics/maze/AnimalMazeClickManager.h"

#include "app/games/physics/maze/AnimalMazeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace Pemlo::AnimalMaze {

ENGINE_REGISTER(AnimalMazeClickManager)

namespace {
// Units a second the baby may follow the finger.
constexpr float kMaxSpeed = 50.0f;
} // namespace

AnimalMazeClickManager* AnimalMazeClickManager::Find() {
    return engine::FindObjectOfType<AnimalMazeClickManager>();
}

void AnimalMazeClickManager::OnCreated() {
    // A camera set in the scene is kept, and the main camera is only the fallback.
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    SceneSingleton::OnCreated();
}

void AnimalMazeClickManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    DeselectPlayerTarget();
    // The end of a touch can be missed while disabled, and a finger still held here would then
    // block new ones.
    m_fingerId = -1;
}

void AnimalMazeClickManager::DeselectPlayerTarget() {
    m_target = {};
    m_isDragging = false;
}

// Uses the depth stored by Press, so the result lies as far from the camera as the target did when
// grabbed.
engine::Vector3 AnimalMazeClickManager::WorldAt(engine::Vector2 screen) const {
    return m_mainCam ? m_mainCam->ScreenToWorldPoint({screen.x, screen.y, m_screenPoint.z})
                     : engine::Vector3{};
}

void AnimalMazeClickManager::OnFrame() {
    SceneSingleton::OnFrame();
    const AnimalMazeManager* manager = AnimalMazeManager::Find();
    // Without a manager the game counts as still running.
    const bool over = manager && manager->isGameOver();
    for (const engine::Touch& touch : engine::Input::Touches()) {
        // A finger id of -1 means that no finger is followed. One that lands after the game is
        // over is followed too, but grabs nothing.
        if (m_fingerId < 0 && touch.phase == engine::TouchPhase::Began) {
            m_fingerId = touch.fingerId;
            m_pointer = touch.position;
            if (!over) {
                Press(touch.position);
            }
            continue;
        }
        if (touch.fingerId != m_fingerId) {
            continue; // a second finger never takes over
        }
        m_pointer = touch.position;
        // A touch cancelled by the system lets go just as a lifted finger does.
        if (touch.phase == engine::TouchPhase::Ended ||
            touch.phase == engine::TouchPhase::Canceled) {
            m_fingerId = -1;
            DeselectPlayerTarget();
        }
    }
    if (m_mainCam) {
        const engine::Vector3 world = m_mainCam->ScreenToWorldPoint({m_pointer.x, m_pointer.y, 10});
        m_pointerWorld = {world.x, world.y};
        // Lifting the finger does not clear this, and m_pointer keeps the last touched position.
        m_hasPointer = m_hasPointer || m_fingerId >= 0;
    }
    if (over) {
        DeselectPlayerTarget();
        return;
    }
    if (!m_isDragging || !m_target) {
        return;
    }
    auto* body = m_target->GetGameObject().GetComponent<engine::Rigidbody2D>();
    if (!body) {
        return;
    }
    const engine::Vector3 grab = WorldAt(m_pointer);
    const engine::Vector2 desired{grab.x + m_offset.x, grab.y + m_offset.y};
    const engine::Vector2 now = body->Position();
    const float dx = desired.x - now.x, dy = desired.y - now.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = kMaxSpeed * engine::Time::DeltaTime();
    // At 50 units a second, a frame of 1/60 s allows about 0.83 units, so a finger 2 units away is
    // caught up with over several frames. A distance of zero takes the first branch and never
    // reaches the division.
    body->MovePosition(distance <= step ? desired
                                        : engine::Vector2{now.x + dx / distance * step,
                                                          now.y + dy / distance * step});
}

void AnimalMazeClickManager::Press(engine::Vector2 screen) {
    if (!m_mainCam) {
        return;
    }
    const engine::Vector3 world = m_mainCam->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
    // A ray with no direction tests just the point under the finger, and the mask limits it to the
    // player layer.
    const auto hit =
        engine::Physics2D::Raycast({world.x, world.y}, {0.0f, 0.0f}, 100.0f,
                                   engine::LayerMask{static_cast<std::uint32_t>(m_playerLayer)});
    if (!hit.collider) {
        return;
    }
    m_isDragging = true;
    m_target = engine::Ref<engine::Transform>(&hit.collider->GetGameObject().GetTransform());
    // The depth has to be stored before the next line, because WorldAt reads it.
    m_screenPoint = m_mainCam->WorldToScreenPoint(m_target->Position());
    const engine::Vector3 grab = WorldAt(screen);
    const engine::Vector3 at = m_target->Position();
    // Keeping the offset stops the object from jumping to the finger: held 0.3 to the right of its
    // position, it gets an x offset of -0.3 and stays where it is until the finger moves.
    m_offset = {at.x - grab.x, at.y - grab.y, at.z - grab.z};
}

} // namespace Pemlo::AnimalMaze
