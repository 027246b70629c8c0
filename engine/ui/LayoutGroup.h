#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

// Base of the components that place the children of their rectangle. Each UI layout pass (at
// the input step and before drawing) calls, for every group below a root canvas: the
// horizontal input step (children first; the base collects the children to lay out: active
// ones with a RectTransform that do not ignore layout), the horizontal set step (parents
// first), then the vertical input and set steps. Derived groups override the four steps and
// use the helpers; a step left empty does nothing.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
    ENGINE_OBJECT(LayoutGroup, Component, "engine::LayoutGroup")
public:
    LayoutGroup() = default;

    const RectOffset& Padding() const { return m_padding; }
    void SetPadding(const RectOffset& padding) { m_padding = padding; }
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

    float MinWidth() const override { return m_totalMin.x; }
    float PreferredWidth() const override { return m_totalPreferred.x; }
    float FlexibleWidth() const override { return m_totalFlexible.x; }
    float MinHeight() const override { return m_totalMin.y; }
    float PreferredHeight() const override { return m_totalPreferred.y; }
    float FlexibleHeight() const override { return m_totalFlexible.y; }

protected:
    RectTransform* GetRectTransform() const;
    // The children collected by the horizontal input step.
    std::vector<RectTransform*> RectChildren() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Offset from the rectangle's start edge (left, or top) of content needing the given space
    // along the axis, after padding and by the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along x (left to right) or y (top to bottom).
    float GetAlignmentOnAxis(int axis) const;
    // Places a child `position` from the start edge (left or top), with or without a size.
    void SetChildAlongAxis(RectTransform& child, int axis, float position) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const;

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;

private:
    std::vector<Ref<RectTransform>> m_rectChildren;
    Vector2 m_totalMin;
    Vector2 m_totalPreferred;
    Vector2 m_totalFlexible;

    ENGINE_FIELDS(m_padding, m_childAlignment)
};

} // namespace engine
