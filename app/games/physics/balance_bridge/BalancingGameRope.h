#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

#include <vector>

namespace Pemlo::Balancing {

// The rope lines of a container: line i runs each frame from this object (the beam's end) to
// target i. Widths are world units.
class BalancingGameRope : public engine::Component {
    ENGINE_OBJECT(BalancingGameRope, engine::Component, "Pemlo::Balancing::BalancingGameRope")
public:
    BalancingGameRope() = default;

    void OnStarted() override;
    void OnLateFrame() override;

    // 0: the default width; else held to [min, max].
    void SetLineWidth(float newLineWidth);
    // The middle line shows only for the basket's own rope ends.
    void GrabTargets(const std::vector<engine::Transform*>& newTargets, bool defaultTargets);
    void ResetLists();
    const std::vector<engine::Ref<engine::Transform>>& Targets() const {
        return m_lineRendererTarget;
    }

private:
    float m_lineWidthMin = 0.05f;
    float m_lineWidthDefault = 0.25f;
    float m_lineWidthMax = 0.27f;
    std::vector<engine::Ref<engine::LineRenderer>> m_lineRendererList;
    std::vector<engine::Ref<engine::Transform>> m_lineRendererTarget;

    ENGINE_FIELDS(m_lineWidthMin, m_lineWidthDefault, m_lineWidthMax, m_lineRendererList)
};

} // namespace Pemlo::Balancing
