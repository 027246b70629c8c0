/*
 * Compares the screen's aspect ratio with a reference ratio at creation, then moves and rescales
 * the listed objects once at start. OnCreated has to run first, because OnStarted relies on the
 * offset and flags it stores.
 */
#include "framework/ui/StartPageRatioFitter.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

ENGINE_REGISTER(StartPageRatioFitter)

void StartPageRatioFitter::OnCreated() {
    engine::Component::OnCreated();
    m_currentScreenWidth = static_cast<float>(engine::Screen::Width());
    m_currentScreenHeight = static_cast<float>(engine::Screen::Height());
    m_canFit = m_defaultScreenWidth > 0 && m_defaultScreenHeight > 0 &&
               m_currentScreenWidth > 0.0f && m_currentScreenHeight > 0.0f;
    if (!m_canFit) {
        engine::Log::WarningF("StartPageRatioFitter on '{}' has no screen size to fit",
                              GetGameObject().Name());
        return;
    }
    m_defaultAspectRatio =
        static_cast<float>(m_defaultScreenWidth) / static_cast<float>(m_defaultScreenHeight);
    m_currentAspectRatio = m_currentScreenWidth / m_currentScreenHeight;
    // Against 1920 x 1080, a 2400 x 1080 screen gives 1.25 and a 1440 x 1080 screen gives 0.75.
    m_ratioOffset = m_currentAspectRatio / m_defaultAspectRatio;
    m_enlargeAspectRatio = m_currentAspectRatio < m_defaultAspectRatio;
}

void StartPageRatioFitter::OnStarted() {
    engine::Component::OnStarted();
    if (!m_canFit) {
        return;
    }
    if (!m_enlargeAspectRatio) {
        XRepositionObjects();
        YRepositionObjects();
    }
    RescaleObjects();
}

void StartPageRatioFitter::XRepositionObjects() {
    for (const auto& object : m_ObjectPosXList) {
        if (object) {
            engine::Vector3 position = object->LocalPosition();
            // With an offset of 1.25 and a factor of 1, x 100 becomes 80. The factor multiplies
            // here, whereas the Y factor is part of the divisor.
            position.x = position.x / m_ratioOffset * m_XScaleFactor;
            object->SetLocalPosition(position);
        }
    }
}

void StartPageRatioFitter::YRepositionObjects() {
    const float divisor = m_ratioOffset * m_YScaleFactor;
    // The Y factor is an authored field and may be zero; positions then stay as they are instead
    // of becoming infinite.
    if (divisor == 0.0f) {
        return;
    }
    for (const auto& object : m_ObjectPosYList) {
        if (object) {
            engine::Vector3 position = object->LocalPosition();
            position.y = position.y / divisor;
            object->SetLocalPosition(position);
        }
    }
}

void StartPageRatioFitter::RescaleObjects() {
    const float factor = m_enlargeAspectRatio ? m_ratioOffset : 1.0f / m_ratioOffset;
    for (const auto& object : m_ObjectScaleList) {
        if (object) {
            // Multiplies the current scale, so an object listed twice, or a second call, would
            // compound the factor.
            object->SetLocalScale(object->LocalScale() * factor);
        }
    }
}
