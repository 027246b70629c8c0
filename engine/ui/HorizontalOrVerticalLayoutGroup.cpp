/*
 * Sizes and places children in one line, with the same two routines serving rows, columns and both
 * axes. CalcAlongAxis turns the children's sizes into totals kept by the base class, and
 * SetChildrenAlongAxis reads those totals back to share out the real room. On each axis the input
 * step must therefore run before the set step, and the horizontal input step before the rest,
 * since it gathers the child list they share. Both routines take child sizes from GetChildSizes,
 * so measuring and placing agree.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Collects the children first; CalcAlongAxis and the later steps work on that list.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, IsVertical());
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, IsVertical());
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, IsVertical());
}

void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, IsVertical());
}

HorizontalOrVerticalLayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis,
                                               bool controlSize, bool forceExpand) const {
    ChildSizes sizes;
    // An uncontrolled child asks for exactly its current size, so it is not squeezed, and its
    // flexible size stays 0 unless force expand raises it.
    if (!controlSize) {
        sizes.min = child.SizeDelta()[axis];
        sizes.preferred = sizes.min;
    } else {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) {
        sizes.flexible = Mathf::Max(sizes.flexible, 1.0f);
    }
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding =
        static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    // True on the cross axis: a row (false) on axis 1, or a column (true) on axis 0.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const std::vector<RectTransform*> children = RectChildren();
    for (const RectTransform* child : children) {
        const ChildSizes sizes = GetChildSizes(*child, axis, controlSize, forceExpand);
        if (alongOtherAxis) {
            // Padding is added per child because the largest one decides: padding 10 with minimums
            // 30 and 50 gives 60.
            totalMin = Mathf::Max(sizes.min + padding, totalMin);
            totalPreferred = Mathf::Max(sizes.preferred + padding, totalPreferred);
            totalFlexible = Mathf::Max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + m_spacing;
            totalPreferred += sizes.preferred + m_spacing;
            totalFlexible += sizes.flexible;
        }
    }
    // The loop adds a gap after each child, so the last one comes off. Without children no gap was
    // added and the total stays at the padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    // Keeps preferred from falling below minimum, so the divisor of minMaxLerp is not negative.
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* self = GetRectTransform();
    if (!self) {
        return;
    }
    const float size = self->Size()[axis];
    const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    std::vector<RectTransform*> children = RectChildren();
    // Reverses a local copy; the stored order and the totals stay as they are.
    if (m_reverseArrangement) {
        std::reverse(children.begin(), children.end());
    }
    if (alongOtherAxis) {
        const float padding =
            static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
        const float innerSize = size - padding;
        for (RectTransform* child : children) {
            const ChildSizes sizes = GetChildSizes(*child, axis, controlSize, forceExpand);
            // A flexible child may fill the inner room, others stop at their preferred size: with
            // size 200, padding 20 and preferred 100, the result is 180 or 100.
            const float required =
                Mathf::Clamp(innerSize, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float position = static_cast<float>(axis == 0 ? m_padding.left : m_padding.top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - PreferredAlong(axis);
    if (surplus > 0.0f) {
        // Nothing can grow, so the children move as one block by the alignment. GetStartOffset
        // adds the padding itself, hence its removal from the preferred total.
        if (FlexibleAlong(axis) == 0.0f) {
            const float padding =
                static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
            position = GetStartOffset(axis, PreferredAlong(axis) - padding);
        } else if (FlexibleAlong(axis) > 0.0f) {
            // Size 300, preferred 200 and total flexible 2 give 50 per flexible unit.
            flexibleMultiplier = surplus / FlexibleAlong(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero, so the factor stays 0. Otherwise minimum 100, preferred
    // 200 and size 150 give 0.5; below the minimum it is held at 0 and children run past the end
    // edge.
    if (MinAlong(axis) != PreferredAlong(axis)) {
        minMaxLerp =
            Mathf::Clamp01((size - MinAlong(axis)) / (PreferredAlong(axis) - MinAlong(axis)));
    }
    for (RectTransform* child : children) {
        const ChildSizes sizes = GetChildSizes(*child, axis, controlSize, forceExpand);
        const float childSize = Mathf::Lerp(sizes.min, sizes.preferred, minMaxLerp) +
                                sizes.flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            // Differs from 0 only where force expand made the cell larger than the child.
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, position + offsetInCell);
        }
        position += childSize + m_spacing;
    }
}

float HorizontalOrVerticalLayoutGroup::MinAlong(int axis) const {
    return axis == 0 ? MinWidth() : MinHeight();
}

float HorizontalOrVerticalLayoutGroup::PreferredAlong(int axis) const {
    return axis == 0 ? PreferredWidth() : PreferredHeight();
}

float HorizontalOrVerticalLayoutGroup::FlexibleAlong(int axis) const {
    return axis == 0 ? FlexibleWidth() : FlexibleHeight();
}

} // namespace engine
