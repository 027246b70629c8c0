/*
 * Draws each rope as a two-point line between this object and one target, pairing
 * m_lineRendererList and m_lineRendererTarget by index. GrabTargets replaces the target list and
 * ResetLists empties it; neither redraws anything. OnLateFrame reads both lists afresh, so a
 * change of targets shows the next time it runs.
 */
#include "app/games/physics/balance_bridge/BalancingGameRope.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

#include <algorithm>

namespace Pemlo::Balancing {

ENGINE_REGISTER(BalancingGameRope)

void BalancingGameRope::OnStarted() {
    Component::OnStarted();
    SetLineWidth(m_lineWidthMin);
}

void BalancingGameRope::SetLineWidth(float newLineWidth) {
    // Exactly zero picks the default, which is not clamped. With the initial limits, 0 gives 0.25,
    // 0.5 gives 0.27 and 0.01 gives 0.05.
    const float width = newLineWidth == 0.0f
                            ? m_lineWidthDefault
                            : std::clamp(newLineWidth, m_lineWidthMin, m_lineWidthMax);
    for (const auto& line : m_lineRendererList) {
        if (line) {
            line->SetWidthMultiplier(width);
        }
    }
}

void BalancingGameRope::GrabTargets(const std::vector<engine::Transform*>& newTargets,
                                    bool defaultTargets) {
    m_lineRendererTarget.clear();
    for (engine::Transform* target : newTargets) {
        m_lineRendererTarget.emplace_back(target);
    }
    const std::size_t middle = m_lineRendererTarget.size() / 2;
    if (middle < m_lineRendererList.size() && m_lineRendererList[middle]) {
        m_lineRendererList[middle]->GetGameObject().SetActive(defaultTargets);
    }
}

void BalancingGameRope::ResetLists() {
    m_lineRendererTarget.clear();
}

void BalancingGameRope::OnLateFrame() {
    Component::OnLateFrame();
    const engine::Vector3 from = GetTransform().Position();
    for (std::size_t i = 0; i < m_lineRendererList.size(); ++i) {
        engine::LineRenderer* line = m_lineRendererList[i].Get();
        if (!line) {
            continue;
        }
        // A line without a live target is disabled, so it cannot keep showing its last position.
        const bool hasTarget = i < m_lineRendererTarget.size() && m_lineRendererTarget[i];
        line->SetEnabled(hasTarget);
        if (!hasTarget) {
            continue;
        }
        // Both points are world positions, so the line must not read them as local ones.
        line->SetUseWorldSpace(true);
        line->SetPositionCount(2);
        line->SetPosition(0, from);
        line->SetPosition(1, m_lineRendererTarget[i]->Position());
    }
}

} // namespace Pemlo::Balancing
