#pragma once

#include "app/games/physics/balance_bridge/WeightContainerScript.h"
#include "app/games/physics/balance_bridge/WeightDispersion.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace Pemlo::Balancing {

// The joint-less bridge's mechanics: the sides' totals (plus the favoured side's ratio) set how
// far each container sinks or rises, a routine moves them there with a small bounce and turns
// the beam towards the right container; equal sides on a level beam raise the win.
class BridgeBalancer : public engine::Component {
    ENGINE_OBJECT(BridgeBalancer, engine::Component, "Pemlo::Balancing::BridgeBalancer")
public:
    BridgeBalancer() = default;

    void OnLateFrame() override;

    void BalanceContainers(WeightDispersion dispersion);
    bool IsMoving() const { return m_moving; }
    float LeftValue() const { return m_leftWeightValue; }
    float RightValue() const { return m_rightWeightValue; }

private:
    engine::Routine LerpPositionCO(engine::Vector3 leftTo, engine::Vector3 rightTo);

    engine::Ref<engine::Transform> m_bridge;
    engine::Ref<engine::Transform> m_bridgePivot;
    engine::Ref<engine::Transform> m_bridgeFulcrumImage;
    engine::Ref<engine::Text> m_bridgeFulcrumText;
    float m_weightRatio = 25.0f;    // kg of difference per world unit of travel
    float m_balanceSpeed = 0.01f;   // per frame
    float m_rebalanceSpeed = 0.01f; // per frame
    float m_clampDistance = 4.0f;   // world units
    float m_scaleBounceOffset = 0.0f;
    engine::Ref<WeightContainerScript> m_leftWeightContainer;
    engine::Ref<engine::Text> m_leftText;
    float m_leftWeightValue = 0.0f;
    int m_leftRatio = 0;
    engine::Ref<WeightContainerScript> m_rightWeightContainer;
    engine::Ref<engine::Text> m_rightText;
    float m_rightWeightValue = 0.0f;
    int m_rightRatio = 0;
    // Labels under their containers, world units.
    engine::Vector3 m_labelOffset{0.0f, -2.4f, 0.0f};

    ENGINE_FIELDS(m_bridge, m_bridgePivot, m_bridgeFulcrumImage, m_bridgeFulcrumText, m_weightRatio,
                  m_balanceSpeed, m_rebalanceSpeed, m_clampDistance, m_scaleBounceOffset,
                  m_leftWeightContainer, m_leftText, m_leftWeightValue, m_leftRatio,
                  m_rightWeightContainer, m_rightText, m_rightWeightValue, m_rightRatio,
                  m_labelOffset)

    // Runtime state.
    engine::RoutineHandle m_lerp;
    bool m_moving = false;
};

} // namespace Pemlo::Balancing
