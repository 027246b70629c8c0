/*
 * Lets one finger lift a weight, carry it over the scene and let it go above a container. Each
 * frame the touches go through RouteDragTouches, which is given picking up, moving, dropping and
 * cancelling as callbacks. A drop first tells the weight its container and slot and then raises
 * EventBalancingGame_OnDrop; the class listens for that event itself, ends the drag there and asks
 * the game manager to balance the beam. The weight, the dragging flag and the finger number form
 * one state and must be set and cleared together.
 */
#include "app/games/physics/balance_bridge/BalancingClickManager.h"

#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/physics/balance_bridge/BalancingGameManager.h"
#include "app/games/physics/balance_bridge/BalancingPieces.h"
#include "app/games/physics/balance_bridge/WeightContainerScript.h"
#include "app/games/physics/balance_bridge/WeightScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo::Balancing {

ENGINE_REGISTER(BalancingClickManager)

BalancingClickManager* BalancingClickManager::Find() {
    // Takes the first instance found and gives null when there is none, so callers must test the
    // result.
    const auto found = engine::FindObjectsOfType<BalancingClickManager>();
    return found.empty() ? nullptr : found.front();
}

void BalancingClickManager::OnCreated() {
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    SceneSingleton::OnCreated();
}

void BalancingClickManager::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &BalancingClickManager::OnWeightDrop);
}

void BalancingClickManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &BalancingClickManager::OnWeightDrop);
    // The drop listener is already removed here, so Cancel has to put the weight back and clear
    // the drag state itself.
    if (m_isDragging) {
        Cancel();
    }
}

// Uses the depth that PickUp measured, so a point is meaningful once a drag has begun or m_screenZ
// has been set.
engine::Vector3 BalancingClickManager::WorldPoint(engine::Vector2 screen) const {
    return m_mainCam ? m_mainCam->ScreenToWorldPoint({screen.x, screen.y, m_screenZ})
                     : engine::Vector3(screen.x, screen.y, 0.0f);
}

void BalancingClickManager::OnFrame() {
    SceneSingleton::OnFrame();
    // Tries again each frame until a camera exists; PickUp uses m_mainCam without a test of its
    // own.
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
        if (!m_mainCam) {
            return;
        }
    }
    // If the weight's reference has gone empty during a drag, the drag must end before routing,
    // because the move and drop callbacks use m_currentWeight unchecked.
    if (m_isDragging && !m_currentWeight) {
        m_isDragging = false;
        m_dragFinger = -1;
    }
    RouteDragTouches(m_isDragging, m_dragFinger, m_isEnabled,
                     {[this](engine::Vector2 at, int finger) { PickUp(at, finger); },
                      [this](engine::Vector2 at) {
                          const engine::Vector3 world = WorldPoint(at);
                          m_currentWeight->GetTransform().SetPosition({world.x, world.y, 0.0f});
                      },
                      [this](engine::Vector2 at) { Drop(at); }, [this] { Cancel(); }});
}

void BalancingClickManager::PickUp(engine::Vector2 screen, int finger) {
    BalancingGameManager* manager = BalancingGameManager::Find();
    if (!manager || manager->IsCovered() || SceneTransitionLoadingPanel::IsTransitionRunning()) {
        return;
    }
    // Depth of the world origin from the camera. WorldPoint reuses it for the whole drag, and it
    // must be set before the call below.
    m_screenZ = m_mainCam->WorldToScreenPoint(engine::Vector3::Zero()).z;
    const engine::Vector3 world = WorldPoint(screen);
    // A ray of zero length tests just the point under the finger.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({world.x, world.y}, engine::Vector2::Zero());
    WeightScript* weight =
        hit ? hit.GetCollider()->GetGameObject().GetComponent<WeightScript>() : nullptr;
    if (!weight) {
        return;
    }
    weight->SetWeightCollision(false);
    m_currentWeight = engine::Ref<WeightScript>(weight);
    // Detached from its parent so that the weight follows the finger and not the beam it may have
    // rested on.
    weight->GetTransform().SetParent(nullptr, true);
    weight->GetTransform().SetPosition({world.x, world.y, 0.0f});
    m_isDragging = true;
    m_dragFinger = finger;
}

void BalancingClickManager::Drop(engine::Vector2 screen) {
    const engine::Vector3 world = WorldPoint(screen);
    WeightContainerScript* container = nullptr;
    engine::Collider2D* slot = nullptr;
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll({world.x, world.y}, engine::Vector2::Zero())) {
        engine::GameObject& object = hit.GetCollider()->GetGameObject();
        // Weights under the finger are passed over, the carried one included, so that the search
        // reaches the container beneath. The first container found wins.
        if (object.GetComponent<WeightScript>()) {
            continue;
        }
        if (auto* found = object.GetComponentInParent<WeightContainerScript>()) {
            container = found;
            // Placing needs a slot: the one under the finger, else the first free one.
            const auto& slots = found->Slots();
            const bool isSlot =
                std::find(slots.begin(), slots.end(),
                          engine::Ref<engine::Collider2D>(hit.GetCollider())) != slots.end();
            slot = isSlot ? hit.GetCollider() : found->FreeSlot();
            break;
        }
    }
    // Both pointers are null when no container lies under the finger. The weight needs its new
    // place before the event goes out, since OnWeightDrop has the beam balanced.
    m_currentWeight->SetContainer(container, slot);
    Kavri::EventManager::AddEvent(EventBalancingGame_OnDrop{});
}

void BalancingClickManager::OnWeightDrop(const EventBalancingGame_OnDrop&) {
    if (WeightScript* weight = m_currentWeight.Get();
        weight && !weight->GetGameObject().IsDestroyPending()) {
        weight->SetWeightCollision(true);
    }
    m_currentWeight = {};
    m_isDragging = false;
    m_dragFinger = -1;
    if (BalancingGameManager* manager = BalancingGameManager::Find()) {
        manager->BalanceContainers();
    }
}

// PickUp does not call SetContainer, so IsInContainer still tells where the weight came from and
// which way back to use. Cancel raises no drop event itself.
void BalancingClickManager::Cancel() {
    if (WeightScript* weight = m_currentWeight.Get()) {
        if (weight->IsInContainer()) {
            weight->ReturnToPosition();
        } else {
            weight->ReturnToSpawner();
        }
        weight->SetWeightCollision(true);
    }
    m_currentWeight = {};
    m_isDragging = false;
    m_dragFinger = -1;
}

} // namespace Pemlo::Balancing
