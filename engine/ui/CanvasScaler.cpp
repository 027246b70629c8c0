/*
 * Derives the screen pixels per canvas unit from the scaler's mode and the screen size, with
 * Sanitize limiting computed factors to a finite, positive range.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(CanvasScaler)

namespace {

constexpr float kMinScale = 1e-4f;
constexpr float kMaxScale = 1e4f;

float Sanitize(float scale) {
    return std::isfinite(scale) ? Mathf::Clamp(scale, kMinScale, kMaxScale) : 1.0f;
}

} // namespace

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (m_uiScaleMode == ScaleMode::ConstantPixelSize) {
        return Sanitize(m_scaleFactor);
    }
    // Written as negated comparisons so that NaN is rejected along with zero and negative sizes,
    // before the division and logarithms.
    if (!(m_referenceResolution.x > 0.0f) || !(m_referenceResolution.y > 0.0f) ||
        !(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) {
        return 1.0f;
    }
    const float widthRatio = screenSize.x / m_referenceResolution.x;
    const float heightRatio = screenSize.y / m_referenceResolution.y;
    switch (m_screenMatchMode) {
    case ScreenMatchMode::Expand:
        return Sanitize(Mathf::Min(widthRatio, heightRatio));
    case ScreenMatchMode::Shrink:
        return Sanitize(Mathf::Max(widthRatio, heightRatio));
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float match = Mathf::Clamp01(m_matchWidthOrHeight);
    // Blending logarithms treats doubling and halving as equal opposites: ratios 2 and 0.5 at
    // match 0.5 average to 0, giving factor 1, where a plain mean would give 1.25.
    const float logAverage = Mathf::Lerp(std::log2(widthRatio), std::log2(heightRatio), match);
    return Sanitize(std::exp2(logAverage));
}

} // namespace engine
