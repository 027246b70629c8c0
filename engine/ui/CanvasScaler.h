#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
ENGINE_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

// How big a root canvas's units are on the screen. With ScaleWithScreenSize the canvas keeps
// the reference resolution's layout: matching blends between fitting the width (0) and the
// height (1) on a logarithmic scale, Expand keeps all of the reference visible, Shrink fills
// the screen with it.
class CanvasScaler : public Component {
    ENGINE_OBJECT(CanvasScaler, Component, "engine::CanvasScaler")
public:
    CanvasScaler() = default;

    ScaleMode GetScaleMode() const { return m_uiScaleMode; }
    void SetScaleMode(ScaleMode mode) { m_uiScaleMode = mode; }
    float ConstantScaleFactor() const { return m_scaleFactor; }
    void SetConstantScaleFactor(float factor) { m_scaleFactor = factor; }
    const Vector2& ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(const Vector2& resolution) { m_referenceResolution = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_screenMatchMode = mode; }
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = match; }
    // Sprite pixels per canvas unit at native size.
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }

    // Screen pixels per canvas unit on a screen (or camera view) of `screenSize` pixels; always
    // positive and finite.
    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    Vector2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f;
    float m_referencePixelsPerUnit = 100.0f;

    ENGINE_FIELDS(m_uiScaleMode, m_scaleFactor, m_referenceResolution, m_screenMatchMode,
                  m_matchWidthOrHeight, m_referencePixelsPerUnit)
};

} // namespace engine
