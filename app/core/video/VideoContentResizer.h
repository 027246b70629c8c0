#pragma once

#include "framework/ui/ARectTransform.h"

namespace Pemlo {

// Shrinks the video library's content group on screens wider than 16:9 (down to
// `m_minScaleValue`), so the pages keep their margins; applied each time it is enabled.
class VideoContentResizer : public Kavri::ARectTransform {
    ENGINE_OBJECT(VideoContentResizer, Kavri::ARectTransform, "Pemlo::VideoContentResizer")
public:
    // The uniform scale for a screen of that size in pixels.
    float ScaleFor(float screenWidth, float screenHeight);

    void OnEnabled() override;

private:
    float m_defaultScaleSize = 1.0f;
    float m_minScaleValue = 0.9f;
    float m_maxScaleValue = 1.0f;
    float m_defaultScreenWidth = 1920.0f;
    float m_defaultScreenHeight = 1080.0f;
    ENGINE_FIELDS(m_defaultScaleSize, m_minScaleValue, m_maxScaleValue, m_defaultScreenWidth,
                  m_defaultScreenHeight)

    // Runtime: the reference width at the default scale.
    float m_orthoWidth = 0.0f;
};

} // namespace Pemlo
