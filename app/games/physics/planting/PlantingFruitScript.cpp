/*
 * Holds a fruit back from dragging until the event that the whole crop is out, which it hears only
 * while enabled.
 */
#include "app/games/physics/planting/PlantingFruitScript.h"

#include "engine/core/Transform.h"
#include "framework/events/EventManager.h"

namespace Pemlo::PlantingGame {

ENGINE_REGISTER(PlantingFruitScript)

void PlantingFruitScript::OnCreated() {
    Component::OnCreated();
    const engine::Vector3 p = GetTransform().Position();
    m_startingPos = {p.x, p.y};
}

void PlantingFruitScript::OnEnabled() {
    Component::OnEnabled();
    Kavri::EventManager::AddListener(this, &PlantingFruitScript::OnSpawnFruitsComplete);
}

void PlantingFruitScript::OnDisabled() {
    Component::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &PlantingFruitScript::OnSpawnFruitsComplete);
}

void PlantingFruitScript::OnSpawnFruitsComplete(const EventSpawnFruitsComplete&) {
    // The event goes to every listening fruit, so the early ones wait on the plant and all unlock
    // together.
    m_canSelect = true;
}

} // namespace Pemlo::PlantingGame
