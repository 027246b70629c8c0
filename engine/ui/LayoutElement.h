/*
 * Holds fixed layout sizes and hands them out through the ILayoutElement getters, with a flag to
 * stay out of the layout. The setters only store values and start no new layout, so a change shows
 * once a later layout pass reads it. Sizes are not checked or clamped here.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Authored sizes for the layout groups (a negative value leaves the size to others), or a
// request to be left out of the parent's layout.
class LayoutElement : public Component, public ILayoutElement {
    ENGINE_OBJECT(LayoutElement, Component, "engine::LayoutElement")
public:
    LayoutElement() = default;

    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { m_ignoreLayout = ignore; }
    void SetMinWidth(float value) { m_minWidth = value; }
    void SetMinHeight(float value) { m_minHeight = value; }
    void SetPreferredWidth(float value) { m_preferredWidth = value; }
    void SetPreferredHeight(float value) { m_preferredHeight = value; }
    void SetFlexibleWidth(float value) { m_flexibleWidth = value; }
    void SetFlexibleHeight(float value) { m_flexibleHeight = value; }

    float MinWidth() const override { return m_minWidth; }
    float MinHeight() const override { return m_minHeight; }
    float PreferredWidth() const override { return m_preferredWidth; }
    float PreferredHeight() const override { return m_preferredHeight; }
    float FlexibleWidth() const override { return m_flexibleWidth; }
    float FlexibleHeight() const override { return m_flexibleHeight; }
    int LayoutPriority() const override { return m_layoutPriority; }

private:
    bool m_ignoreLayout = false;
    // Negative defaults mean a new element says nothing on any axis until a size is set.
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_flexibleHeight = -1.0f;
    // Above the interface's default of 0, so a size given here wins over one from an Image or a
    // LayoutGroup on the same object, even a larger one.
    int m_layoutPriority = 1;

    ENGINE_FIELDS(m_ignoreLayout, m_minWidth, m_minHeight, m_preferredWidth, m_preferredHeight,
                  m_flexibleWidth, m_flexibleHeight, m_layoutPriority)
};

} // namespace engine
