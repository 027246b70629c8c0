/*
 * Fits the camera's orthographic size once, in OnCreated, from the screen size at that moment.
 */
#include "framework/ui/AspectRatioScaler.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

ENGINE_REGISTER(AspectRatioScaler)

void AspectRatioScaler::OnCreated() {
    engine::Component::OnCreated();
    if (!m_mainCam) {
        m_mainCam = engine::Camera::Main();
    }
    const int screenWidth = engine::Screen::Width();
    const int screenHeight = engine::Screen::Height();
    if (!m_mainCam || m_defaultScreenHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        engine::Log::WarningF("AspectRatioScaler on '{}' has no camera or screen size to fit",
                              GetGameObject().Name());
        return;
    }
    // The half-width, in world units, that the reference screen shows.
    m_orthoWidth = m_defaultOrthoSize / static_cast<float>(m_defaultScreenHeight) *
                   static_cast<float>(m_defaultScreenWidth);
    // With the default fields the half-width is 5 / 1080 * 1920 = 8.89, so a 1920x1200 screen
    // gives 5.56 (larger) and a 2400x1080 screen gives 4.0 (smaller).
    const float size =
        m_orthoWidth / static_cast<float>(screenWidth) * static_cast<float>(screenHeight);
    const bool smaller = size < m_defaultOrthoSize;
    const bool larger = size > m_defaultOrthoSize;
    if ((smaller && m_ignoreSmallerOrthoSize) || (larger && m_ignoreLargerOrthoSize)) {
        return;
    }
    // The offset is added only to a size below the default; a size equal to the default passes
    // both ignore flags and is set as it is.
    m_mainCam->SetOrthographicSize(smaller ? size + m_customOrthoOffset : size);
}
