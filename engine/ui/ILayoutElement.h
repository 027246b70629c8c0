#pragma once

namespace engine {

// What an element asks of the layout groups that place it: minimum, preferred and flexible
// sizes per axis (a negative value says nothing). Among the components of one object the
// highest priority that gives a value wins; at equal priority the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first before the sizes are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

// Something that sets the rectangles of its object or its children; called parents first.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

} // namespace engine
