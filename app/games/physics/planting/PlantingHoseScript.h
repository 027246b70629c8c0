#pragma once

#include "app/core/kit/IInteractable.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Pemlo::PlantingGame {

class PlantingGameManager;

// The hose: it comes down when the seeds are sown, is dragged (inside its box) over the zone and
// let go; it then sprinkles while it rises back to its height, and leaves upwards.
class PlantingHoseScript : public engine::Component, public IInteractable {
    ENGINE_OBJECT(PlantingHoseScript, engine::Component, "Pemlo::PlantingGame::PlantingHoseScript")
public:
    PlantingHoseScript() = default;

    void OnEnabled() override;
    void OnFrame() override;

    engine::Vector2 startingPos() const override { return m_startingPos; }
    void setStartingPos(const engine::Vector2& position) override { m_startingPos = position; }
    bool canSelect() const override { return m_canSelect; }
    void setCanSelect(bool canSelect) override { m_canSelect = canSelect; }
    void PerformAction() override;
    // Called by the end of the hose's entry animation, so the hose can be dragged.
    void DisableAnimator();
    engine::Animator* animator();
    bool isWatering() const { return m_isWatering; }

private:
    engine::Routine SprinkleCO();
    engine::Routine ReturnCO();
    engine::Routine ExitCO();

    engine::Ref<engine::GameObject> m_dropletParent;
    // Corners of the box the hose may be dragged in.
    engine::Vector2 m_minPosBounds{-7.0f, -1.0f};
    engine::Vector2 m_maxPosBounds{7.0f, 3.5f};
    float m_hoseDefaultYPos = 3.5f;
    float m_hoseTopYPos = 7.5f;
    // Seconds of watering.
    float m_wateringDuration = 3.0f;

    // Runtime state.
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<PlantingGameManager> m_gameManager;
    bool m_isWatering = false;
    bool m_isExiting = false;
    engine::Vector2 m_startingPos;
    bool m_canSelect = false;

    ENGINE_FIELDS(m_dropletParent, m_minPosBounds, m_maxPosBounds, m_hoseDefaultYPos, m_hoseTopYPos,
                  m_wateringDuration)
    ENGINE_METHODS(DisableAnimator)
};

} // namespace Pemlo::PlantingGame
