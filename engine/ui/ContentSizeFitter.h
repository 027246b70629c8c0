#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
ENGINE_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

// Sizes its own rectangle to the minimum or preferred size of its layout elements (a text, or
// a layout group's content), keeping the anchors.
class ContentSizeFitter : public Component, public ILayoutController {
    ENGINE_OBJECT(ContentSizeFitter, Component, "engine::ContentSizeFitter")
public:
    ContentSizeFitter() = default;

    FitMode HorizontalFit() const { return m_horizontalFit; }
    void SetHorizontalFit(FitMode mode) { m_horizontalFit = mode; }
    FitMode VerticalFit() const { return m_verticalFit; }
    void SetVerticalFit(FitMode mode) { m_verticalFit = mode; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);

    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;

    ENGINE_FIELDS(m_horizontalFit, m_verticalFit)
};

} // namespace engine
