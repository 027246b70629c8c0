#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

#include <vector>

namespace Pemlo::CleanUp {

class VacuumHeadScript;

// The vacuum tube's shape: a quadratic curve from the head to the far end that sags the more
// the head is pulled from home (at most 1.5 units), rebuilt before every rendered frame, and the
// head turned to point along it.
class LineRendererBending : public engine::Component {
    ENGINE_OBJECT(LineRendererBending, engine::Component, "Pemlo::CleanUp::LineRendererBending")
public:
    LineRendererBending() = default;

    void OnStarted() override;
    void OnBeforeRender() override;

    void UpdateLineRenderer();
    // Index of the point with the smallest y (the first of equals); -1 for no points.
    static int GetLowestYPosPoint(const std::vector<engine::Vector3>& pointsList);
    // The tube's points for the head at p0, the far end at p2 and the head `d` from home.
    static std::vector<engine::Vector3> TubePoints(engine::Vector3 p0, engine::Vector3 p2, float d,
                                                   float posYOffset, float vertexCount);
    // How far the tube's middle sinks for the head `d` from home.
    static float Sag(float d, float posYOffset);
    // Points of the quadratic curve p0 -> control -> p2 at t = 0, 1/steps, ... while t <= 1.
    static std::vector<engine::Vector3> CurvePoints(engine::Vector3 p0, engine::Vector3 control,
                                                    engine::Vector3 p2, float steps);

private:
    engine::Ref<engine::Transform> m_startPoint;
    engine::Ref<engine::Transform> m_endPoint;
    engine::Ref<engine::LineRenderer> m_lineRenderer;
    // Distance from home per unit of sag.
    float m_posYOffset = 1.5f;
    // Steps along the curve: the line has this many segments (points one more).
    float m_vertexCount = 12.0f;
    // Degrees per second.
    float m_rotationSpeed = 240.0f;

    // Runtime state.
    engine::Vector3 m_defaultPos;
    engine::Vector3 m_forwardVector;
    bool m_hasHome = false;

    ENGINE_FIELDS(m_startPoint, m_endPoint, m_lineRenderer, m_posYOffset, m_vertexCount,
                  m_rotationSpeed)
};

} // namespace Pemlo::CleanUp
