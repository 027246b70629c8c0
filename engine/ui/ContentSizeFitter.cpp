/*
 * Resizes an object's own rectangle one axis at a time, with the two layout passes both going
 * through Fit.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

ENGINE_REGISTER(ContentSizeFitter)

void ContentSizeFitter::Fit(int axis) {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    const FitMode mode = axis == 0 ? m_horizontalFit : m_verticalFit;
    // Without a RectTransform, or on an unconstrained axis, the size stays as it is.
    if (!rect || mode == FitMode::Unconstrained) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

} // namespace engine
