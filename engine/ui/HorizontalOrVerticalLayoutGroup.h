#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column with spacing. With child control a child's size is set from
// its layout sizes: between minimum and preferred as the room allows, plus a share of any
// surplus by flexible size (force expand counts every child as at least 1 flexible); without
// it a child keeps its size and is placed by the child alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_OBJECT(HorizontalOrVerticalLayoutGroup, LayoutGroup,
                  "engine::HorizontalOrVerticalLayoutGroup")
public:
    HorizontalOrVerticalLayoutGroup() = default;

    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    bool ChildForceExpandWidth() const { return m_childForceExpandWidth; }
    void SetChildForceExpandWidth(bool expand) { m_childForceExpandWidth = expand; }
    bool ChildForceExpandHeight() const { return m_childForceExpandHeight; }
    void SetChildForceExpandHeight(bool expand) { m_childForceExpandHeight = expand; }
    bool ChildControlWidth() const { return m_childControlWidth; }
    void SetChildControlWidth(bool control) { m_childControlWidth = control; }
    bool ChildControlHeight() const { return m_childControlHeight; }
    void SetChildControlHeight(bool control) { m_childControlHeight = control; }
    bool ReverseArrangement() const { return m_reverseArrangement; }
    void SetReverseArrangement(bool reverse) { m_reverseArrangement = reverse; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    // A column (vertical) or a row.
    virtual bool IsVertical() const = 0;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float m_spacing = 0.0f;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;
    bool m_childControlWidth = true;
    bool m_childControlHeight = true;
    bool m_reverseArrangement = false;

private:
    struct ChildSizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    ChildSizes GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                             bool forceExpand) const;
    float MinAlong(int axis) const;
    float PreferredAlong(int axis) const;
    float FlexibleAlong(int axis) const;

    ENGINE_FIELDS(m_spacing, m_childForceExpandWidth, m_childForceExpandHeight, m_childControlWidth,
                  m_childControlHeight, m_reverseArrangement)
};

} // namespace engine
