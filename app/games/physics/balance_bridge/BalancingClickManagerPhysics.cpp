/*
 * Handles one-finger dragging of weights for BalancingGameManagerPhysics, with a drawing order and
 * a sound for the carried weight. OnFrame routes touches to PickUp, Drop and Cancel; a touch on a
 * container takes its last weight, a touch on a weight takes that weight. Drop assigns the
 * container and raises EventBalancingGame_OnDrop, whose handler in this same class restores the
 * weight, clears the drag state and has the manager balance the beam. A cancelled drag skips the
 * event and sends the weight back.
 */
#include "app/games/physics/balance_bridge/BalancingClickManagerPhysics.h"

#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/physics/balance_bridge/BalancingGameManagerPhysics.h"
#include "app/games/physics/balance_bridge/BalancingPieces.h"
#include "app/games/physics/balance_bridge/WeightContainerScript.h"
#include "app/games/physics/balance_bridge/WeightScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/events/EventManager.h"

namespace Pemlo::Balancing {

ENGINE_REGISTER(BalancingClickManagerPhysics)

namespace {
// A carried weight is drawn at order 15, above the resting ones at 6. PickUp raises the order;
// OnWeightDrop and Cancel bring it back.
constexpr int kDragSortingOrder = 15;
constexpr int kRestSortingOrder = 6;

void SetOrder(WeightScript& weight, int order) {
    if (auto* renderer = weight.GetSpriteRenderer()) {
        renderer->SetSortingOrder(order);
    }
}
} // namespace

// Gives null when the scene has no instance; otherwise the first one found.
BalancingClickManagerPhysics* BalancingClickManagerPhysics::Find() {
    const auto found = engine::FindObjectsOfType<BalancingClickManagerPhysics>();
    return found.empty() ? nullptr : found.front();
}

void BalancingClickManagerPhysics::OnCreated() {
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    SceneSingleton::OnCreated();
}

void BalancingClickManagerPhysics::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &BalancingClickManagerPhysics::OnWeightDrop);
}

void BalancingClickManagerPhysics::OnDisabled() {
    SceneSingleton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &BalancingClickManagerPhysics::OnWeightDrop);
    // With the listener removed no drop event can finish the drag any more, so it is undone here.
    if (m_isDragging) {
        Cancel();
    }
}

// Turns a screen point into a world point at the depth stored by PickUp. Without a camera the
// screen numbers are passed through with z 0.
engine::Vector3 BalancingClickManagerPhysics::WorldPoint(engine::Vector2 screen) const {
    if (!m_mainCam) {
        return {screen.x, screen.y, 0.0f};
    }
    return m_mainCam->ScreenToWorldPoint({screen.x, screen.y, m_screenZ});
}

void BalancingClickManagerPhysics::OnFrame() {
    SceneSingleton::OnFrame();
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
        if (!m_mainCam) {
            return;
        }
    }
    // Clears the drag when the weight's reference has gone empty; the move and drop callbacks
    // would otherwise use a null weight.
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

void BalancingClickManagerPhysics::PickUp(engine::Vector2 screen, int finger) {
    BalancingGameManagerPhysics* manager = BalancingGameManagerPhysics::Find();
    // No drag starts while the manager reports the scene as covered or a scene transition runs.
    if (!manager || manager->IsCovered() || SceneTransitionLoadingPanel::IsTransitionRunning()) {
        return;
    }
    // Must come before WorldPoint, which reads this depth. It stays the same until the next
    // pick-up.
    m_screenZ = m_mainCam->WorldToScreenPoint(engine::Vector3::Zero()).z;
    const engine::Vector3 world = WorldPoint(screen);
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({world.x, world.y}, engine::Vector2::Zero());
    if (!hit) {
        return;
    }
    engine::GameObject& object = hit.GetCollider()->GetGameObject();
    WeightScript* weight = nullptr;
    // The container test comes first. Its branch leaves the weight's collision alone, while a
    // weight hit directly has it switched off for the drag; both ways end with collision switched
    // on in OnWeightDrop or Cancel.
    if (auto* container = object.GetComponent<WeightContainerScript>()) {
        weight = container->GetLastWeight();
    } else if ((weight = object.GetComponent<WeightScript>())) {
        weight->SetWeightCollision(false);
    }
    // Reached when the container had no weight to give or the object hit is neither container nor
    // weight. Nothing has been changed by then.
    if (!weight) {
        return;
    }
    m_currentWeight = engine::Ref<WeightScript>(weight);
    SetOrder(*weight, kDragSortingOrder);
    weight->PlaySFXFromIndex();
    weight->GetTransform().SetParent(nullptr, true);
    m_isDragging = true;
    m_dragFinger = finger;
    weight->GetTransform().SetPosition({world.x, world.y, 0.0f});
}

void BalancingClickManagerPhysics::Drop(engine::Vector2 screen) {
    WeightScript* weight = m_currentWeight.Get();
    const engine::Vector3 world = WorldPoint(screen);
    WeightContainerScript* container = nullptr;
    engine::Collider2D* slot = nullptr;
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::RaycastAll({world.x, world.y}, engine::Vector2::Zero())) {
        engine::GameObject& object = hit.GetCollider()->GetGameObject();
        // The point can lie over several colliders. Weights are skipped so that a slot or
        // container under them can still be found.
        if (object.GetComponent<WeightScript>()) {
            continue;
        }
        if (auto* found = object.GetComponentInParent<WeightContainerScript>()) {
            container = found;
            // The collider that was hit is handed on as the slot, and the container is looked up
            // from it through its parents.
            slot = hit.GetCollider();
            break;
        }
    }
    // Container and slot stay null after a drop over empty space. This call has to precede the
    // event, because the handler leads on to balancing.
    weight->SetContainer(container, slot);
    Kavri::EventManager::AddEvent(EventBalancingGame_OnDrop{});
}

void BalancingClickManagerPhysics::OnWeightDrop(const EventBalancingGame_OnDrop&) {
    // A weight that is about to be destroyed gets no order, collision or sound, but the drag state
    // below is cleared in any case.
    if (WeightScript* weight = m_currentWeight.Get();
        weight && !weight->GetGameObject().IsDestroyPending()) {
        SetOrder(*weight, kRestSortingOrder);
        weight->SetWeightCollision(true);
        weight->PlaySFXFromIndex();
    }
    m_currentWeight = {};
    m_isDragging = false;
    m_dragFinger = -1;
    if (BalancingGameManagerPhysics* manager = BalancingGameManagerPhysics::Find()) {
        manager->BalanceContainers();
    }
}

// Chooses the way back by the container the weight still belongs to, since lifting it did not call
// SetContainer. The drag state is cleared even when the weight is gone.
void BalancingClickManagerPhysics::Cancel() {
    if (WeightScript* weight = m_currentWeight.Get()) {
        if (weight->IsInContainer()) {
            weight->ReturnToPosition();
        } else {
            weight->ReturnToSpawner();
        }
        SetOrder(*weight, kRestSortingOrder);
        weight->SetWeightCollision(true);
    }
    m_currentWeight = {};
    m_isDragging = false;
    m_dragFinger = -1;
}

} // namespace Pemlo::Balancing
