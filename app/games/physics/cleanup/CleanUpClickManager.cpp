/*
 * Turns touches into dragging the vacuum head. OnFrame hands a new touch to Press, and once that
 * has grabbed a head it follows this one finger through Drag until Release. Press stores the
 * head's screen depth and its offset from the finger, and Drag needs both to turn later touches
 * into positions. While the game manager reports the game as over, a drag in progress is dropped
 * and touches are ignored.
 */
#include "app/games/physics/cleanup/CleanUpClickManager.h"

#include "app/games/physics/cleanup/CleanUpManager.h"
#include "app/games/physics/cleanup/VacuumHeadScript.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>

namespace Pemlo::CleanUp {

ENGINE_REGISTER(CleanUpClickManager)

void CleanUpClickManager::OnStarted() {
    SceneSingleton::OnStarted();
    // A camera assigned in the scene takes precedence over the main one.
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    m_gameManager = engine::Ref<CleanUpManager>(CleanUpManager::GetInstance());
}

void CleanUpClickManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    Forget();
    m_selectedInteractable = {};
}

// Ends the drag but leaves m_selectedInteractable alone; callers that are done with the head clear
// it themselves. A finger id of -1 means that no finger holds it.
void CleanUpClickManager::Forget() {
    m_target = {};
    m_isDragging = false;
    m_fingerId = -1;
}

engine::Vector3 CleanUpClickManager::WorldAt(engine::Vector2 screen) const {
    if (!m_mainCam) {
        return {};
    }
    // Uses the depth Press stored for the grabbed head, so the result lies at the head's distance
    // from the camera.
    return m_mainCam->ScreenToWorldPoint({screen.x, screen.y, m_screenPoint.z});
}

void CleanUpClickManager::OnFrame() {
    SceneSingleton::OnFrame();
    if (m_gameManager && m_gameManager->isGameOver) {
        // The head is on its way home: the finger holding it lets go of nothing.
        Forget();
        return;
    }
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (m_fingerId < 0 && touch.phase == engine::TouchPhase::Began) {
            Press(touch.position);
            // The finger is remembered only if Press grabbed something; after a miss, the next new
            // touch can still try.
            if (m_isDragging) {
                m_fingerId = touch.fingerId;
            }
            continue;
        }
        if (touch.fingerId != m_fingerId) {
            continue; // a second finger never takes over a drag
        }
        // A cancelled touch lets go like a lift: the head must go home either way.
        if (touch.phase == engine::TouchPhase::Ended ||
            touch.phase == engine::TouchPhase::Canceled) {
            Release();
        } else {
            Drag(touch.position);
        }
    }
}

void CleanUpClickManager::Press(engine::Vector2 screen) {
    if (!m_mainCam) {
        return;
    }
    const engine::Vector3 world = m_mainCam->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
    // With a zero direction the ray tests just the touched point, and the mask limits it to the
    // vacuum head's layer.
    const auto hit =
        engine::Physics2D::Raycast({world.x, world.y}, {0.0f, 0.0f}, 100.0f,
                                   engine::LayerMask{static_cast<std::uint32_t>(m_vaccuumLayer)});
    if (!hit.collider) {
        return;
    }
    engine::GameObject& object = hit.collider->GetGameObject();
    VacuumHeadScript* head = object.GetComponent<VacuumHeadScript>();
    // The collider hit may belong to a child of the head.
    if (!head) {
        head = object.GetComponentInParent<VacuumHeadScript>();
    }
    m_selectedInteractable = engine::Ref<VacuumHeadScript>(head);
    if (!head || !head->canSelect()) {
        return;
    }
    // From here until Release the head is moved by setting its position, so its body is made
    // kinematic first.
    head->EnableVacuumZone(true);
    head->SetRigidbodyKinematic(true);
    head->SetCanRotate(true);
    engine::Transform& transform = head->GetTransform();
    m_isDragging = true;
    m_target = engine::Ref<engine::Transform>(&transform);
    // Must be set before WorldAt is called, which reads its z.
    m_screenPoint = m_mainCam->WorldToScreenPoint(transform.Position());
    const engine::Vector3 grab = WorldAt(screen);
    // Keeps the head from jumping to the finger: grabbed 0.5 to the left of its centre, it stays
    // 0.5 to the right of the finger.
    m_offset = transform.Position() - grab;
}

void CleanUpClickManager::Release() {
    if (m_selectedInteractable) {
        // The body is handed back to physics before the head is sent to its start position.
        m_selectedInteractable->SetRigidbodyKinematic(false);
        m_selectedInteractable->ReturnToStartPos(2.0f, false);
    }
    if (m_target) {
        m_selectedInteractable = {};
    }
    Forget();
}

// Keeps the direction from the anchor and shortens the distance if needed: with a limit of 7, a
// point 10 away is pulled in to 7, and one 3 away stays where it is.
engine::Vector3 CleanUpClickManager::ReachFor(engine::Vector3 wanted) const {
    const engine::Vector3 anchor =
        m_tubeAnchorTransform ? m_tubeAnchorTransform->Position() : engine::Vector3{};
    engine::Vector3 d = wanted - anchor;
    const float length = d.Magnitude();
    // A pointer on the anchor itself has no direction: the head goes to the anchor.
    d = length > 1e-5f ? d * (1.0f / length) : engine::Vector3{};
    return anchor + d * std::min(m_maxDistance, length);
}

void CleanUpClickManager::Drag(engine::Vector2 screen) {
    if (!m_isDragging || !m_target) {
        return;
    }
    // The head can stop being selectable in the middle of a drag, so this is asked again on each
    // move.
    if (m_selectedInteractable && !m_selectedInteractable->canSelect()) {
        m_selectedInteractable = {};
        Forget();
        return;
    }
    m_target->SetPosition(ReachFor(WorldAt(screen) + m_offset));
    const engine::Vector3 local = m_target->LocalPosition();
    // This second limit is in the parent's space, so it can only follow the world position set
    // above: a local y of 2 becomes 0.5, and -20 becomes -17. Local z is held at 0.
    m_target->SetLocalPosition({local.x, std::clamp(local.y, -17.0f, 0.5f), 0.0f});
}

} // namespace Pemlo::CleanUp
