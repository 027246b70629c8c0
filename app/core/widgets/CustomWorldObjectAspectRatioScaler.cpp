/*
 * Computes a uniform scale from the screen's aspect ratio relative to a reference screen and
 * applies it once at creation. ApplyFor filters the result of ScaleFor through the two ignore
 * flags before it touches the transform.
 */
#include "app/core/widgets/CustomWorldObjectAspectRatioScaler.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace Pemlo {

ENGINE_REGISTER(CustomWorldObjectAspectRatioScaler)

void CustomWorldObjectAspectRatioScaler::OnCreated() {
    engine::Component::OnCreated();
    ApplyFor(engine::Screen::Width(), engine::Screen::Height());
}

float CustomWorldObjectAspectRatioScaler::ScaleFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || m_defaultScreenWidth <= 0 ||
        m_defaultScreenHeight <= 0) {
        return m_defaultScaleSize;
    }
    m_orthoWidth = m_defaultScaleSize / static_cast<float>(m_defaultScreenHeight) *
                   static_cast<float>(m_defaultScreenWidth);
    // The result falls as the screen gets wider. With the defaults the width is 1.78, so 2400x1080
    // gives 0.8 and 1024x768 gives 1.33.
    return m_orthoWidth / static_cast<float>(screenWidth) * static_cast<float>(screenHeight);
}

void CustomWorldObjectAspectRatioScaler::ApplyFor(int screenWidth, int screenHeight) {
    if (m_defaultScreenWidth <= 0 || m_defaultScreenHeight <= 0) {
        engine::Log::WarningF("CustomWorldObjectAspectRatioScaler: reference screen {}x{} is "
                              "not a size; the object keeps its scale",
                              m_defaultScreenWidth, m_defaultScreenHeight);
        return;
    }
    const float scale = ScaleFor(screenWidth, screenHeight);
    if ((scale < m_defaultScaleSize && m_ignoreSmallerScaleSize) ||
        (scale > m_defaultScaleSize && m_ignoreLargerScaleSize)) {
        return;
    }
    // A scale below the default means a screen wider than the reference, the one case that takes
    // the offset.
    const float uniform = scale < m_defaultScaleSize ? scale + m_customScaleOffset : scale;
    GetTransform().SetLocalScale({uniform, uniform, uniform});
}

} // namespace Pemlo
