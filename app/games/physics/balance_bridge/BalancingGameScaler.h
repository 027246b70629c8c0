#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/DistanceJoint2D.h"

namespace Pemlo::Balancing {

// Fits the scene, laid out for 1920 x 1080, to a narrower (or wider) screen by squeezing the
// horizontal placement of its pieces once, when it starts.
class BalancingGameScaler : public engine::Component {
    ENGINE_OBJECT(BalancingGameScaler, engine::Component, "Pemlo::Balancing::BalancingGameScaler")
public:
    BalancingGameScaler() = default;

    void OnStarted() override;

    float Ratio() const { return m_ratio; }

private:
    float m_defaultScreenWidth = 1920.0f;
    float m_defaultScreenHeight = 1080.0f;
    engine::Ref<engine::Transform> m_weightContainer;
    engine::Ref<engine::Transform> m_animalCrossing;
    engine::Ref<engine::Transform> m_bridge;
    engine::Ref<engine::Transform> m_leftContainer;
    engine::Ref<engine::DistanceJoint2D> m_leftJoint;
    engine::Ref<engine::Transform> m_rightContainer;
    engine::Ref<engine::DistanceJoint2D> m_rightJoint;

    ENGINE_FIELDS(m_defaultScreenWidth, m_defaultScreenHeight, m_weightContainer, m_animalCrossing,
                  m_bridge, m_leftContainer, m_leftJoint, m_rightContainer, m_rightJoint)

    // Runtime state.
    float m_defaultAspectRatio = 16.0f / 9.0f;
    float m_currentScreenWidth = 1920.0f;
    float m_currentScreenHeight = 1080.0f;
    float m_currentAspectRatio = 16.0f / 9.0f;
    float m_ratio = 1.0f;
};

} // namespace Pemlo::Balancing
