#pragma once

#include "app/games/physics/cleanup/SBulgePositions.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/LineRenderer.h"

#include <vector>

// One width key of the keyboard bulge test.
struct SPositionValues {
    ENGINE_RECORD(SPositionValues, "SPositionValues")
    float position = 0.0f;
    float value = 0.0f;
    ENGINE_FIELDS(position, value)
};

// A test piece of the tube's bulge, driven from the keyboard: Space sends a bulge, Left arrow
// adds one without sending it, Right arrow moves it by hand, Down arrow refits it to the line's
// length, Q and E move the line's start one unit left or right.
class LineRendererCurveTest : public engine::Component {
    ENGINE_OBJECT(LineRendererCurveTest, engine::Component, "LineRendererCurveTest")
public:
    LineRendererCurveTest() = default;

    void OnStarted() override;
    void OnFrame() override;

    bool isMovingBulge() const { return m_isMovingBulge; }

private:
    void AddBulge();
    void MoveBulge();
    void AdjustCurve();
    float LineLength() const;
    std::vector<Pemlo::CleanUp::SBulgePositions> Points() const;
    engine::Routine MoveBulgeCO(std::vector<engine::Keyframe> keys);

    float m_maxWidth = 1.0f;
    float m_regularWidth = 0.6f;
    float m_moveSpeed = 3.0f;
    float m_defaultDistance = 4.5f;
    int m_pointsCount = 12;
    std::vector<SPositionValues> m_posPoints;
    engine::Ref<engine::Transform> m_StartPoint;
    engine::Ref<engine::LineRenderer> m_lineRenderer;

    // Runtime state.
    float m_prevScaleFactor = 1.0f;
    engine::AnimationCurve m_animationCurve;
    float m_lineLength = 0.0f;
    bool m_isMovingBulge = false;

    ENGINE_FIELDS(m_maxWidth, m_regularWidth, m_moveSpeed, m_defaultDistance, m_pointsCount,
                  m_posPoints, m_StartPoint, m_lineRenderer)
};
