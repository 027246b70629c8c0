/*
 * Compares the aspect ratio the scene was laid out for with the screen's, then divides horizontal
 * positions, anchors and scales by the quotient. The values are changed in place, so a second run
 * would squeeze the pieces again.
 */
#include "app/games/physics/balance_bridge/BalancingGameScaler.h"

#include "engine/physics/DistanceJoint2D.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace Pemlo::Balancing {

ENGINE_REGISTER(BalancingGameScaler)

void BalancingGameScaler::OnStarted() {
    Component::OnStarted();
    // The lower bounds of 1 here and below keep both divisions from dividing by zero.
    m_defaultAspectRatio = m_defaultScreenWidth / std::max(1.0f, m_defaultScreenHeight);
    m_currentScreenWidth = static_cast<float>(std::max(1, engine::Screen::Width()));
    m_currentScreenHeight = static_cast<float>(std::max(1, engine::Screen::Height()));
    m_currentAspectRatio = m_currentScreenWidth / m_currentScreenHeight;
    // Above 1 means a narrower screen: 1024 x 768 gives 1.778 / 1.333 = 1.333, so x = 4 moves to
    // 3.
    m_ratio = m_defaultAspectRatio / m_currentAspectRatio;
    if (m_ratio == 1.0f || m_ratio <= 0.0f) {
        return;
    }
    auto squeezeX = [this](engine::Transform* t) {
        if (t) {
            engine::Vector3 p = t->Position();
            p.x /= m_ratio;
            t->SetPosition(p);
        }
    };
    squeezeX(m_weightContainer.Get());
    if (m_animalCrossing) {
        // This piece shrinks or grows on all axes and keeps its proportions, while the bridge
        // below changes only in x.
        m_animalCrossing->SetLocalScale(m_animalCrossing->LocalScale() / m_ratio);
    }
    if (m_bridge) {
        engine::Vector3 s = m_bridge->LocalScale();
        s.x /= m_ratio;
        m_bridge->SetLocalScale(s);
    }
    for (engine::DistanceJoint2D* joint : {m_leftJoint.Get(), m_rightJoint.Get()}) {
        if (joint) {
            // The anchors take the same factor as the containers, so joints and containers stay
            // matched horizontally.
            engine::Vector2 anchor = joint->ConnectedAnchor();
            anchor.x /= m_ratio;
            joint->SetConnectedAnchor(anchor);
        }
    }
    squeezeX(m_leftContainer.Get());
    squeezeX(m_rightContainer.Get());
}

} // namespace Pemlo::Balancing
