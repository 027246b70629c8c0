/*
 * Rebuilds a sagging curve between two points each frame, draws it, turns the start point and, on
 * a click, sends a bulge along the curve. The bulge's routine follows the points as they were at
 * the click, even if the ends move meanwhile. Its handle doubles as the busy flag: it is filled
 * when the routine is started and emptied by the routine's last step.
 */
#include "app/games/physics/cleanup/prototypes/BendingTubeTest.h"

#include "app/games/physics/cleanup/LineRendererBending.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>

ENGINE_REGISTER(BendingTubeTest)

void BendingTubeTest::OnFrame() {
    Component::OnFrame();
    if (!m_startPoint || !m_endPoint) {
        return;
    }
    const engine::Vector3 p0 = m_startPoint->Position();
    const engine::Vector3 p2 = m_endPoint->Position();
    engine::Vector3 control = (p0 + p2) * 0.5f;
    // Ends at heights 2 and 4 have their midpoint at 3, so an offset of 1.5 puts the control point
    // at 1.5.
    control.y -= m_posYOffset;
    m_pointsList = Pemlo::CleanUp::LineRendererBending::CurvePoints(p0, control, p2, m_vertexCount);
    if (m_lineRenderer) {
        m_lineRenderer->SetPositionCount(static_cast<int>(m_pointsList.size()));
        m_lineRenderer->SetPositions(m_pointsList);
    }
    const engine::Vector3 v = (m_pointsList.front() + engine::Vector3{0.0f, 0.0f, 1.0f}) * 5.0f;
    if (v.SqrMagnitude() > 1e-10f) {
        engine::Transform& start = *m_startPoint;
        // The forward axis is kept and the up side is steered opposite to v. At 240 degrees a
        // second, a frame of 1/60 s turns it by at most 4 degrees.
        const engine::Quaternion target =
            engine::Quaternion::LookRotation(start.Forward(), v * -1.0f);
        start.SetRotation(engine::Quaternion::RotateTowards(
            start.Rotation(), target, m_rotationSpeed * engine::Time::DeltaTime()));
    }
    MoveBulgeAlongTube(m_pointsList);
}

void BendingTubeTest::MoveBulgeAlongTube(const std::vector<engine::Vector3>& pointsList) {
    if (!engine::Input::GetMouseButtonDown(1) || m_moveRoutine.Valid() || !m_tubeBulgeGO) {
        return;
    }
    ResetBulgePosition(true);
    m_moveRoutine = StartRoutine(MoveCO(pointsList));
}

void BendingTubeTest::ResetBulgePosition(bool show) {
    if (!m_tubeBulgeGO) {
        return;
    }
    m_tubeBulgeGO->SetActive(show);
    if (m_startPoint) {
        m_tubeBulgeGO->GetTransform().SetPosition(m_startPoint->Position());
    }
}

// The points are taken by value because OnFrame replaces m_pointsList while the routine waits.
engine::Routine BendingTubeTest::MoveCO(std::vector<engine::Vector3> points) {
    for (const engine::Vector3& point : points) {
        m_previousPos = point;
        while (m_tubeBulgeGO) {
            engine::Transform& bulge = m_tubeBulgeGO->GetTransform();
            const engine::Vector3 to = point - bulge.Position();
            // The angle from atan2 starts at the x axis, so taking off 90 points the bulge's up
            // axis along its path: moving right gives -90, moving up gives 0.
            const float angle = std::atan2(to.y, to.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
            bulge.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
            if (m_lineRenderer) {
                m_lineRenderer->SetStartWidth(0.2f);
                m_lineRenderer->SetEndWidth(1.0f);
            }
            const float step = m_bulgeMoveSpeed * engine::Time::DeltaTime();
            // A point within reach is taken exactly and the next one is begun in the same frame. A
            // distance of zero also ends here, before the division below.
            if (to.Magnitude() <= step) {
                bulge.SetPosition(point);
                break;
            }
            bulge.SetPosition(bulge.Position() + to * (step / to.Magnitude()));
            co_await engine::NextFrame();
        }
    }
    ResetBulgePosition(false);
    m_moveRoutine = {};
}
