/*
 * Decides what letting go of a dragged object does in the three parts of the game. Enter picks the
 * physics layer through TakeRay, and PerformAction later tests that layer with HitUnderPointer, so
 * a state must be entered before it handles a release. Each PerformAction first checks that the
 * target carries the component its state deals with and ignores other objects.
 */
#include "app/games/physics/planting/PlantingStates.h"

#include "app/games/physics/planting/PlantingCharacter.h"
#include "app/games/physics/planting/PlantingClickManager.h"
#include "app/games/physics/planting/PlantingEvents.h"
#include "app/games/physics/planting/PlantingFruitScript.h"
#include "app/games/physics/planting/PlantingGameManager.h"
#include "app/games/physics/planting/PlantingHoseScript.h"
#include "app/games/physics/planting/SeedsBagScript.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/events/EventManager.h"

namespace Pemlo::PlantingGame {

void PlantingStateBase::TakeRay(bool characters) {
    PlantingClickManager* click = PlantingClickManager::GetInstance();
    // Without a click manager the layer and camera keep their former values.
    if (!click) {
        return;
    }
    m_raycastLayer = engine::LayerMask{
        static_cast<std::uint32_t>(characters ? click->characterLayer : click->wateringZoneLayer)};
    m_mainCam = click->camera();
}

engine::GameObject* PlantingStateBase::HitUnderPointer() const {
    PlantingClickManager* click = PlantingClickManager::GetInstance();
    if (!click) {
        return nullptr;
    }
    // The ray has no direction, so this tests the single point under the pointer, limited to the
    // layer chosen in Enter.
    const auto hit =
        engine::Physics2D::Raycast(click->PointerWorld(), {0.0f, 0.0f}, 100.0f, m_raycastLayer);
    return hit.collider ? &hit.collider->GetGameObject() : nullptr;
}

void PlantingState::Enter() {
    TakeRay(false);
}

void PlantingState::PerformAction(engine::Transform& target) {
    auto* bag = target.GetGameObject().GetComponent<SeedsBagScript>();
    if (!bag) {
        return;
    }
    if (HitUnderPointer()) {
        bag->PerformAction();
    } else {
        // A bag let go outside the zone returns to its start, whereas WateringState leaves a
        // missed hose where it was dropped.
        bag->GoHome();
    }
}

void WateringState::Enter() {
    TakeRay(false);
    // The manager given to the constructor must not be null here. PlantingHoseScript::ExitCO makes
    // the matching call with false once the hose has left.
    m_gameManager->EnablePlantWatering(true);
}

void WateringState::PerformAction(engine::Transform& target) {
    auto* hose = target.GetGameObject().GetComponent<PlantingHoseScript>();
    if (hose && hose->canSelect() && HitUnderPointer()) {
        hose->PerformAction();
    }
}

void FeedingState::Enter() {
    // Kept for PerformAction, which does nothing with a fruit if this was null on entry.
    m_clickManager = PlantingClickManager::GetInstance();
    TakeRay(true);
    Kavri::EventManager::AddEvent(EventSpawnFruitsComplete{});
}

void FeedingState::PerformAction(engine::Transform& target) {
    if (!target.GetGameObject().GetComponent<PlantingFruitScript>()) {
        return;
    }
    engine::GameObject* hit = HitUnderPointer();
    if (!hit || !m_clickManager) {
        return;
    }
    // A collider without its character (a part of the scenery on the layer) feeds nobody.
    auto* character = hit->GetComponentInParent<PlantingCharacter>();
    if (!character) {
        return;
    }
    engine::GameObject& fruit = target.GetGameObject();
    // Switched off first, so the fruit is out of play at once and does not depend on when Destroy
    // takes effect. A release that misses returns earlier and leaves the fruit as it is.
    fruit.SetActive(false);
    engine::Destroy(&fruit);
    m_clickManager->FeedCharacter(character);
}

} // namespace Pemlo::PlantingGame
