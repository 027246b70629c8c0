/*
 * Turns touches into one drag at a time and passes the drop to the game's current state. OnFrame
 * lets Press look for a selectable piece under a new finger, then moves that piece until the same
 * finger lifts. Release clears the drag, stores the drop point and calls the state, which can read
 * it through PointerWorld. A state that finds a character there can come back through
 * FeedCharacter, which announces the eaten fruit to the game manager.
 */
#include "app/games/physics/planting/PlantingClickManager.h"

#include "app/core/kit/IInteractable.h"
#include "app/games/physics/planting/PlantingCharacter.h"
#include "app/games/physics/planting/PlantingEvents.h"
#include "app/games/physics/planting/PlantingGameManager.h"
#include "app/games/physics/planting/SeedsBagScript.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/events/EventManager.h"

namespace Pemlo::PlantingGame {

ENGINE_REGISTER(PlantingClickManager)

IInteractable* PlantingClickManager::InteractableOn(engine::GameObject& object) {
    // Finds the first component that also implements the interface, so pieces of different classes
    // are handled alike.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* piece = dynamic_cast<IInteractable*>(object.ComponentAt(i))) {
            return piece;
        }
    }
    return nullptr;
}

void PlantingClickManager::OnStarted() {
    SceneSingleton::OnStarted();
    if (!mainCam) {
        mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    m_gameManager = engine::Ref<PlantingGameManager>(PlantingGameManager::GetInstance());
}

void PlantingClickManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    // A drag cut short by disabling ends here without Release, so no state hears of it.
    m_target = {};
    m_isDragging = false;
    m_fingerId = -1;
}

engine::Vector3 PlantingClickManager::WorldAt(engine::Vector2 screen) const {
    if (!mainCam) {
        return {};
    }
    // The depth comes from m_screenPoint, which Press takes from the grabbed piece, so the finger
    // is projected onto that piece's own plane.
    return mainCam->ScreenToWorldPoint({screen.x, screen.y, m_screenPoint.z});
}

void PlantingClickManager::OnFrame() {
    SceneSingleton::OnFrame();
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (m_fingerId < 0 && touch.phase == engine::TouchPhase::Began) {
            Press(touch.position);
            // A press that hits nothing selectable claims no finger, so the next touch can still
            // start a drag.
            if (m_isDragging) {
                m_fingerId = touch.fingerId;
            }
            continue;
        }
        if (touch.fingerId != m_fingerId) {
            continue; // a second finger never takes over a drag
        }
        if (touch.phase == engine::TouchPhase::Ended ||
            touch.phase == engine::TouchPhase::Canceled) {
            Release(touch.position, touch.phase == engine::TouchPhase::Canceled);
        } else if (m_isDragging && m_target) {
            const engine::Vector3 world = WorldAt(touch.position);
            m_target->SetPosition(
                {world.x + m_offset.x, world.y + m_offset.y, m_offset.z + world.z});
        }
    }
}

void PlantingClickManager::Press(engine::Vector2 screen) {
    if (!mainCam) {
        return;
    }
    const engine::Vector3 world = mainCam->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
    // The direction is zero, so the cast asks only about the point under the finger.
    const auto hit = engine::Physics2D::Raycast(
        {world.x, world.y}, {0.0f, 0.0f}, 100.0f,
        engine::LayerMask{static_cast<std::uint32_t>(m_interactableLayer)});
    if (!hit.collider) {
        return;
    }
    engine::GameObject& object = hit.collider->GetGameObject();
    IInteractable* piece = InteractableOn(object);
    if (!piece || !piece->canSelect()) {
        return;
    }
    m_isDragging = true;
    m_target = engine::Ref<engine::Transform>(&object.GetTransform());
    // Must precede WorldAt, which reads its depth from m_screenPoint.
    m_screenPoint = mainCam->WorldToScreenPoint(object.GetTransform().Position());
    const engine::Vector3 grab = WorldAt(screen);
    const engine::Vector3 at = object.GetTransform().Position();
    // Keeps the piece from jumping to the finger: one at x 3 grabbed at x 2.5 gets offset 0.5, and
    // moving the finger to x 4 puts it at 4.5.
    m_offset = {at.x - grab.x, at.y - grab.y, at.z - grab.z};
}

void PlantingClickManager::Release(engine::Vector2 screen, bool cancelled) {
    m_fingerId = -1;
    m_isDragging = false;
    // The target is copied and the drag cleared before the state acts, so the manager is ready for
    // a new touch whatever the action does to the piece.
    engine::Ref<engine::Transform> target = m_target;
    m_target = {};
    if (!target) {
        return;
    }
    const engine::Vector3 world = WorldAt(screen);
    m_pointerWorld = {world.x, world.y};
    if (cancelled) {
        // A lift without effect: a bag goes home, the hose and fruit stay where they are.
        if (auto* bag = target->GetGameObject().GetComponent<SeedsBagScript>()) {
            if (bag->canSelect()) {
                bag->GoHome();
            }
        }
        return;
    }
    if (m_gameManager && m_gameManager->stateMachine.currentState) {
        m_gameManager->stateMachine.currentState->PerformAction(*target);
    }
}

bool PlantingClickManager::FeedCharacter(PlantingCharacter* character) {
    if (!character || !m_gameManager) {
        return false;
    }
    character->FeedCharacter();
    Kavri::EventManager::AddEvent(EventFeedCharacterFruits{});
    return true;
}

} // namespace Pemlo::PlantingGame
