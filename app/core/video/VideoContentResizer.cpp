/*
 * Picks one uniform scale from the screen's shape when the component is enabled. ScaleFor compares
 * the reference shape with the actual one and clamps the result.
 */
#include "app/core/video/VideoContentResizer.h"

#include "engine/core/Transform.h"
#include "engine/ui/DeviceScreen.h"

#include <algorithm>

namespace Pemlo {

ENGINE_REGISTER(VideoContentResizer)

float VideoContentResizer::ScaleFor(float screenWidth, float screenHeight) {
    if (m_defaultScreenHeight <= 0.0f || screenWidth <= 0.0f) {
        return m_defaultScaleSize; // no shape to fit to
    }
    m_orthoWidth = m_defaultScaleSize / m_defaultScreenHeight * m_defaultScreenWidth;
    // With the defaults, 1920x1080 gives 1.0, 2000x1080 gives 0.96, and 2400x1080 gives 0.8, which
    // is raised to 0.9.
    const float scale = m_orthoWidth / screenWidth * screenHeight;
    // std::clamp needs a lower bound no greater than the upper one, so the minimum is capped by
    // the maximum.
    return std::clamp(scale, std::min(m_minScaleValue, m_maxScaleValue), m_maxScaleValue);
}

void VideoContentResizer::OnEnabled() {
    ARectTransform::OnEnabled();
    const float scale = ScaleFor(static_cast<float>(engine::DeviceScreen::Width()),
                                 static_cast<float>(engine::DeviceScreen::Height()));
    GetTransform().SetLocalScale({scale, scale, scale});
}

} // namespace Pemlo
