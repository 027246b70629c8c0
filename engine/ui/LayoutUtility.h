#pragma once

namespace engine {

class RectTransform;

// The sizes the layout elements of an object ask for (see ILayoutElement); an object that says
// nothing has minimum and preferred 0 and flexible 0. The preferred size is never below the
// minimum.
class LayoutUtility {
public:
    // axis 0: width, 1: height.
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Whether an element asks to be left out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine
