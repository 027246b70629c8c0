#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"

#include <vector>

// A test piece of the vacuum tube: a fixed sag between two points, and a bulge object that runs
// along the points when the secondary mouse button is pressed.
class BendingTubeTest : public engine::Component {
    ENGINE_OBJECT(BendingTubeTest, engine::Component, "BendingTubeTest")
public:
    BendingTubeTest() = default;

    void OnFrame() override;

    void MoveBulgeAlongTube(const std::vector<engine::Vector3>& pointsList);
    const std::vector<engine::Vector3>& points() const { return m_pointsList; }
    bool isMovingBulge() const { return m_moveRoutine.Valid(); }

private:
    engine::Routine MoveCO(std::vector<engine::Vector3> points);
    void ResetBulgePosition(bool show);

    engine::Ref<engine::Transform> m_startPoint;
    engine::Ref<engine::Transform> m_endPoint;
    engine::Ref<engine::GameObject> m_tubeBulgeGO;
    engine::Ref<engine::LineRenderer> m_lineRenderer;
    float m_posYOffset = 1.5f;
    float m_vertexCount = 12.0f;
    // Degrees per second.
    float m_rotationSpeed = 240.0f;
    // Units per second.
    float m_bulgeMoveSpeed = 5.0f;

    // Runtime state.
    std::vector<engine::Vector3> m_pointsList;
    engine::Vector3 m_previousPos;
    engine::RoutineHandle m_moveRoutine;

    ENGINE_FIELDS(m_startPoint, m_endPoint, m_tubeBulgeGO, m_lineRenderer, m_posYOffset,
                  m_vertexCount, m_rotationSpeed, m_bulgeMoveSpeed)
};
