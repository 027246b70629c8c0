#pragma once

#include "app/core/kit/IInteractable.h"
#include "app/games/physics/planting/PlantingEvents.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Pemlo::PlantingGame {

// A fruit on the plant: it can be dragged once every fruit is out, and is eaten by whoever it is
// dropped on.
class PlantingFruitScript : public engine::Component, public IInteractable {
    ENGINE_OBJECT(PlantingFruitScript, engine::Component,
                  "Pemlo::PlantingGame::PlantingFruitScript")
public:
    PlantingFruitScript() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void OnSpawnFruitsComplete(const EventSpawnFruitsComplete& evt);

    engine::Vector2 startingPos() const override { return m_startingPos; }
    void setStartingPos(const engine::Vector2& position) override { m_startingPos = position; }
    bool canSelect() const override { return m_canSelect; }
    void setCanSelect(bool canSelect) override { m_canSelect = canSelect; }
    void PerformAction() override {}

private:
    engine::Vector2 m_startingPos;
    bool m_canSelect = false;
};

} // namespace Pemlo::PlantingGame
