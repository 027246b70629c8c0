/*
 * Before each rendered frame, samples a quadratic curve between the head and the far end, hands
 * the points to the line renderer and turns the head by the curve's lowest point. The sag grows
 * with the head's distance from home, which is measured in local space, while the curve is built
 * in world space. The geometry sits in static functions without state; the component itself keeps
 * the home position and the last forward vector.
 */
#include "app/games/physics/cleanup/LineRendererBending.h"

#include "app/games/physics/cleanup/VacuumHeadScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "framework/utils/Vector3Util.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::CleanUp {

ENGINE_REGISTER(LineRendererBending)

// At least one step, so a bad count can never loop for ever; at most the line's limit.
constexpr float kMinVertexCount = 1.0f;
constexpr float kMaxVertexCount = 1024.0f;

void LineRendererBending::OnStarted() {
    Component::OnStarted();
    if (!m_lineRenderer) {
        m_lineRenderer = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
    }
    if (m_startPoint) {
        if (auto* head = m_startPoint->GetGameObject().GetComponent<VacuumHeadScript>()) {
            const engine::Vector2 home = head->startingPos();
            m_defaultPos = {home.x, home.y, 0.0f};
            m_hasHome = true;
        }
    }
}

void LineRendererBending::OnBeforeRender() {
    Component::OnBeforeRender();
    UpdateLineRenderer();
}

float LineRendererBending::Sag(float d, float posYOffset) {
    // A zero offset would divide: any pull at all then sags fully.
    if (posYOffset <= 1e-6f) {
        return d > 0.0f ? 1.5f : 0.0f;
    }
    // With the default offset of 1.5, a head 0.75 from home gives 0.5, and one 2.25 or more away
    // stays at the 1.5 cap.
    return std::min(std::max(d / posYOffset, 0.0f), 1.5f);
}

std::vector<engine::Vector3> LineRendererBending::CurvePoints(engine::Vector3 p0,
                                                              engine::Vector3 control,
                                                              engine::Vector3 p2, float steps) {
    // Clamp would let a NaN through, and a NaN step would end the loop below after one point, so
    // counts that are not finite become 12.
    const float count =
        std::isfinite(steps) ? std::clamp(steps, kMinVertexCount, kMaxVertexCount) : 12.0f;
    std::vector<engine::Vector3> points;
    // Accumulated in single precision, as the line has always been drawn: with 12 steps the last
    // point falls just short of t = 1.
    for (float t = 0.0f; t <= 1.0f; t += 1.0f / count) {
        points.push_back(Kavri::Vector3Util::LerpQuadraticBezierMovement(t, p0, control, p2));
    }
    return points;
}

std::vector<engine::Vector3> LineRendererBending::TubePoints(engine::Vector3 p0, engine::Vector3 p2,
                                                             float d, float posYOffset,
                                                             float vertexCount) {
    engine::Vector3 control = (p0 + p2) * 0.5f;
    // Only the control point drops by the full sag. On a quadratic Bezier it has weight 0.5 at t =
    // 0.5, so a sag of 1.5 lowers the middle of the curve by 0.75.
    control.y -= Sag(d, posYOffset);
    return CurvePoints(p0, control, p2, vertexCount);
}

int LineRendererBending::GetLowestYPosPoint(const std::vector<engine::Vector3>& pointsList) {
    int lowest = -1;
    for (std::size_t i = 0; i < pointsList.size(); ++i) {
        if (lowest < 0 || pointsList[i].y < pointsList[static_cast<std::size_t>(lowest)].y) {
            lowest = static_cast<int>(i);
        }
    }
    return lowest;
}

void LineRendererBending::UpdateLineRenderer() {
    if (!m_startPoint || !m_endPoint || !m_lineRenderer) {
        return;
    }
    engine::Transform& head = *m_startPoint;
    // Tries again for a head whose script was not found in OnStarted; until it is, the distance is
    // taken from the initial m_defaultPos.
    if (!m_hasHome) {
        if (auto* script = head.GetGameObject().GetComponent<VacuumHeadScript>()) {
            const engine::Vector2 home = script->startingPos();
            m_defaultPos = {home.x, home.y, 0.0f};
            m_hasHome = true;
        }
    }
    const float d = engine::Vector3::Distance(head.LocalPosition(), m_defaultPos);
    const std::vector<engine::Vector3> points =
        TubePoints(head.Position(), m_endPoint->Position(), d, m_posYOffset, m_vertexCount);
    // The count comes from the points made, not from m_vertexCount, because float rounding can
    // leave out the last one.
    m_lineRenderer->SetPositionCount(static_cast<int>(points.size()));
    m_lineRenderer->SetPositions(points);

    const int lowest = GetLowestYPosPoint(points);
    if (lowest < 0) {
        return;
    }
    const engine::Vector3 low = points[static_cast<std::size_t>(lowest)];
    const engine::Vector3 toward = d >= 0.7f ? low : low * -1.0f;
    m_forwardVector = toward - head.Up() * 3.0f;
    // A vector this short gives LookRotation no direction, so the head keeps its rotation for this
    // frame.
    if (m_forwardVector.SqrMagnitude() < 1e-10f) {
        return;
    }
    const engine::Quaternion target =
        engine::Quaternion::LookRotation(head.Forward(), m_forwardVector * -1.0f);
    // Limits the turn per frame: 240 degrees per second at 60 frames per second is at most 4
    // degrees, so the head eases toward the target.
    head.SetRotation(engine::Quaternion::RotateTowards(
        head.Rotation(), target, m_rotationSpeed * engine::Time::DeltaTime()));
}

} // namespace Pemlo::CleanUp
