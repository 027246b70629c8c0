#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

// Moves and scales chosen objects of the start page for screens whose shape differs from the
// 16:9 reference: on wider screens positions are pulled in and objects shrink, on narrower
// ones objects grow.
class StartPageRatioFitter : public engine::Component {
    ENGINE_OBJECT(StartPageRatioFitter, engine::Component, "StartPageRatioFitter")
public:
    StartPageRatioFitter() = default;

    void OnCreated() override;
    void OnStarted() override;

    float ratioOffset() const { return m_ratioOffset; }
    bool enlargeAspectRatio() const { return m_enlargeAspectRatio; }

private:
    void XRepositionObjects();
    void YRepositionObjects();
    void RescaleObjects();

    int m_defaultScreenWidth = 1920;
    int m_defaultScreenHeight = 1080;
    float m_defaultAspectRatio = 0.0f;
    float m_currentScreenWidth = 0.0f;
    float m_currentScreenHeight = 0.0f;
    float m_currentAspectRatio = 0.0f;
    float m_ratioOffset = 1.0f;
    bool m_enlargeAspectRatio = false;
    bool m_canFit = false;
    std::vector<engine::Ref<engine::Transform>> m_ObjectPosXList;
    std::vector<engine::Ref<engine::Transform>> m_ObjectPosYList;
    std::vector<engine::Ref<engine::Transform>> m_ObjectScaleList;
    float m_XScaleFactor = 1.0f;
    float m_YScaleFactor = 1.0f;

    ENGINE_FIELDS(m_defaultScreenWidth, m_defaultScreenHeight, m_ObjectPosXList, m_ObjectPosYList,
                  m_ObjectScaleList, m_XScaleFactor, m_YScaleFactor)
};
