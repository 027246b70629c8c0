#pragma once

#include "app/core/kit/IInteractable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Pemlo::PlantingGame {

class PlantingGameManager;

// A bag of seeds: dragged onto the zone it stands at its place, tips over, throws its seed into
// the soil in an arc, then falls away and goes.
class SeedsBagScript : public engine::Component, public IInteractable {
    ENGINE_OBJECT(SeedsBagScript, engine::Component, "Pemlo::PlantingGame::SeedsBagScript")
public:
    SeedsBagScript() = default;

    void OnStarted() override;

    engine::Vector2 startingPos() const override { return m_startingPos; }
    void setStartingPos(const engine::Vector2& position) override { m_startingPos = position; }
    bool canSelect() const override { return m_canSelect; }
    void setCanSelect(bool canSelect) override { m_canSelect = canSelect; }
    void PerformAction() override;
    // Back to where it was made.
    void GoHome();
    bool planted() const { return m_planted; }

private:
    engine::Routine TipCO(engine::Vector3 fixedPos, engine::Vector3 seedPos, float angle);

    // Tipping angles about z, degrees, for the first and the second planting.
    float m_firstAngleZ = 285.0f;
    float m_secondAngleZ = 75.0f;
    // Tipping time, seconds.
    float m_bagRotationSpeed = 1.0f;
    // The seed's flight, seconds.
    float m_dropSeedDuration = 2.0f;
    // How far the flight's control point lies above the midpoint.
    float m_offsetY = 0.5f;
    // The height the empty bag falls to, and its speed (units a second).
    float m_dropPosY = -7.0f;
    float m_dropSpeed = 2.0f;

    // Runtime state.
    engine::Ref<PlantingGameManager> m_plantingManager;
    engine::Vector2 m_startingPos;
    bool m_canSelect = false;
    bool m_planted = false;

    ENGINE_FIELDS(m_firstAngleZ, m_secondAngleZ, m_bagRotationSpeed, m_dropSeedDuration, m_offsetY,
                  m_dropPosY, m_dropSpeed)
};

} // namespace Pemlo::PlantingGame
