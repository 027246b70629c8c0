/*
 * Fits a rectangle to the screen's safe area once, when the component is created, by dividing the
 * area's pixel edges by the screen size to get anchors.
 */
#include "framework/ui/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace Kavri {

ENGINE_REGISTER(SafeArea)

void SafeArea::OnCreated() {
    ARectTransform::OnCreated();
    SetSafeArea();
}

void SafeArea::SetSafeArea() {
    engine::RectTransform* rect = rectTransform();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Both sizes are divisors below, so leaving here keeps the anchors as they were.
    if (!rect || width <= 0.0f || height <= 0.0f) {
        engine::Log::WarningF("SafeArea on '{}' needs a UI rectangle and a screen size",
                              GetGameObject().Name());
        return;
    }
    m_safeAreaRect = engine::Screen::SafeArea();
    m_minAnchor = {m_safeAreaRect.x / width, m_safeAreaRect.y / height};
    // On a 2000 pixel wide screen, a safe area at x 100 with width 1800 gives anchors 0.05 and
    // 0.95.
    m_maxAnchor = {(m_safeAreaRect.x + m_safeAreaRect.width) / width,
                   (m_safeAreaRect.y + m_safeAreaRect.height) / height};
    rect->SetAnchorMin(m_minAnchor);
    rect->SetAnchorMax(m_maxAnchor);
}

} // namespace Kavri
