/*
 * Gathers the children to lay out, stores the measured totals per axis, and turns alignment and
 * padding into child positions. The horizontal input step fills the child list that RectChildren
 * hands to the derived groups, so it has to run before they measure or place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

RectTransform* LayoutGroup::GetRectTransform() const {
    // Null when the object's transform is a plain one; callers have to check.
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt on each pass, so changes to the children count from the next horizontal input step.
    m_rectChildren.clear();
    const GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        auto* rect = dynamic_cast<RectTransform*>(&child->GetTransform());
        if (!rect || !child->ActiveInHierarchy() || child->IsDestroyPending() ||
            LayoutUtility::IgnoresLayout(*rect)) {
            continue;
        }
        m_rectChildren.emplace_back(rect);
    }
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> children;
    for (const Ref<RectTransform>& ref : m_rectChildren) {
        // References that no longer resolve are left out, so the result can be shorter than the
        // collected list.
        if (RectTransform* rect = ref.Get()) {
            children.push_back(rect);
        }
    }
    return children;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorColumn(m_childAlignment) : AnchorRow(m_childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rect = GetRectTransform();
    const float available = rect ? rect->Size()[axis] : 0.0f;
    const float padding =
        static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    // Size 200, content 100 and padding 10 on both sides leave 80; centred, the start is 10 + 40 =
    // 50. A negative surplus with centre or end alignment moves the start ahead of the padding.
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    const float start = static_cast<float>(axis == 0 ? m_padding.left : m_padding.top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) const {
    SetChildAlongAxis(child, axis, position, child.SizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position,
                                    float size) const {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, position, size);
}

} // namespace engine
