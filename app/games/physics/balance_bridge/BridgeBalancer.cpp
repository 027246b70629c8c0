/*
 * Turns the weight on each side into container heights and animates the change. BalanceContainers
 * computes both values and target positions, then starts LerpPositionCO, which moves the
 * containers frame by frame, tilts the pivot and finally tests for the win. The stored side values
 * link the two: the routine compares them once the movement is over. Labels follow the containers
 * separately in OnLateFrame.
 */
#include "app/games/physics/balance_bridge/BridgeBalancer.h"

#include "app/games/physics/balance_bridge/BalancingEvents.h"
#include "app/games/physics/balance_bridge/BalancingPieces.h"
#include "engine/core/GameObject.h"
#include "framework/events/EventManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Pemlo::Balancing {

ENGINE_REGISTER(BridgeBalancer)

void BridgeBalancer::BalanceContainers(WeightDispersion dispersion) {
    if (!m_leftWeightContainer || !m_rightWeightContainer || !m_bridge) {
        return;
    }
    const float leftTotal = m_leftWeightContainer->GetTotalWeight();
    const float rightTotal = m_rightWeightContainer->GetTotalWeight();
    float left = leftTotal;
    float right = rightTotal;
    // The favoured side gets its bonus only if it holds a weight, so an empty container still
    // counts as its plain total.
    if (dispersion == WeightDispersion::LeftHeavy && m_leftWeightContainer->GetWeightCount() > 0) {
        left += static_cast<float>(m_leftRatio);
    } else if (dispersion == WeightDispersion::RightHeavy &&
               m_rightWeightContainer->GetWeightCount() > 0) {
        right += static_cast<float>(m_rightRatio);
    }
    m_leftWeightValue = left;
    m_rightWeightValue = right;
    if (m_leftText) {
        // Rounding affects the text only; the heights and the win test use the unrounded values.
        m_leftText->SetText(fmt::format("{}", static_cast<int>(std::nearbyint(left))));
    }
    if (m_rightText) {
        m_rightText->SetText(fmt::format("{}", static_cast<int>(std::nearbyint(right))));
    }
    m_leftWeightContainer->OrganizeList(true);
    m_rightWeightContainer->OrganizeList(true);
    const float beamY = m_bridge->Position().y;
    // The heavier side sinks and the other rises equally. At the initial ratio of 25, 50 against
    // 25 gives a shift of 1, so with the beam at y = 0 the left goes to -1 and the right to 1. The
    // clamp below limits world heights, not distances from the beam.
    const float shift = (left - right) / std::max(1e-3f, m_weightRatio);
    engine::Vector3 leftTo = m_leftWeightContainer->GetTransform().Position();
    engine::Vector3 rightTo = m_rightWeightContainer->GetTransform().Position();
    leftTo.y = std::clamp(beamY - shift, -m_clampDistance, m_clampDistance);
    rightTo.y = std::clamp(beamY + shift, -m_clampDistance, m_clampDistance);
    // Two routines would fight over the same containers, so the old one stops first. The new one
    // starts from wherever they are now.
    StopRoutine(m_lerp);
    m_lerp = StartRoutine(LerpPositionCO(leftTo, rightTo));
}

engine::Routine BridgeBalancer::LerpPositionCO(engine::Vector3 leftTo, engine::Vector3 rightTo) {
    m_moving = true;
    const engine::Vector3 leftFrom = m_leftWeightContainer->GetTransform().Position();
    const engine::Vector3 rightFrom = m_rightWeightContainer->GetTransform().Position();
    const float peak = 1.0f + std::max(0.0f, m_scaleBounceOffset);
    float t = 0.0f;
    bool rising = true;
    // Up past the goal by the bounce, then back to it.
    while (m_leftWeightContainer && m_rightWeightContainer) {
        if (rising) {
            // With a bounce of 0.1 and speeds of 0.01, t climbs to 1.1 in about 110 frames and
            // returns to 1 in about 10. With no bounce it ends on reaching 1. The minimum step
            // guarantees progress even at zero speed.
            t = std::min(peak, t + std::max(1e-3f, m_balanceSpeed));
            rising = t < peak;
        } else {
            t = std::max(1.0f, t - std::max(1e-3f, m_rebalanceSpeed));
        }
        m_leftWeightContainer->GetTransform().SetPosition(
            engine::Vector3::LerpUnclamped(leftFrom, leftTo, t));
        // Unclamped, because t above 1 must carry the containers past their goals.
        m_rightWeightContainer->GetTransform().SetPosition(
            engine::Vector3::LerpUnclamped(rightFrom, rightTo, t));
        if (m_bridgePivot) {
            const engine::Vector3 d =
                m_rightWeightContainer->GetTransform().Position() - m_bridgePivot->Position();
            // Using the absolute x keeps the angle between -90 and 90 degrees, and the minimum
            // avoids a zero run.
            const float degrees = std::atan2(d.y, std::max(1e-3f, std::abs(d.x))) * 57.2957795f;
            m_bridgePivot->SetLocalRotation(engine::Quaternion::Euler({0.0f, 0.0f, degrees}));
        }
        if (!rising && t <= 1.0f) {
            break;
        }
        // The loop condition checks both containers again after each wait, as either may be gone
        // by then.
        co_await engine::NextFrame();
    }
    m_moving = false;
    // The dot product is the cosine of half the angle, so this accepts a tilt of up to about 0.16
    // degrees. The absolute value is needed because a quaternion and its negative are the same
    // rotation.
    if (m_bridgePivot &&
        std::abs(engine::Quaternion::Dot(m_bridgePivot->LocalRotation(),
                                         engine::Quaternion::Identity())) > 0.999999f &&
        m_leftWeightValue == m_rightWeightValue) {
        Kavri::EventManager::AddEvent(EventBalancingGame_OnWin{});
    }
}

void BridgeBalancer::OnLateFrame() {
    Component::OnLateFrame();
    if (m_leftWeightContainer) {
        ShowLabelAt(m_leftText.Get(),
                    m_leftWeightContainer->GetTransform().Position() + m_labelOffset);
    }
    if (m_rightWeightContainer) {
        ShowLabelAt(m_rightText.Get(),
                    m_rightWeightContainer->GetTransform().Position() + m_labelOffset);
    }
}

} // namespace Pemlo::Balancing
