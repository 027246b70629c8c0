#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace Kavri {

// Turns a UI rectangle's place into proportional anchors of a reference screen size (so it
// keeps its relative place on other screens), and back into an absolute position from the
// lower-left corner.
class UICustomAnchor {
public:
    static void SetPivot(engine::RectTransform& targetUI, engine::Vector2 defaultScreenResolution);
    // For each direct child of uiParent that is a UI rectangle.
    static void SetAllPivots(engine::Transform& uiParent, engine::Vector2 defaultScreenResolution);
    static void ResetPivot(engine::RectTransform& targetUI,
                           engine::Vector2 defaultScreenResolution);
    static void ResetAllPivots(engine::Transform& uiParent,
                               engine::Vector2 defaultScreenResolution);
    static void ResetPivotAnchorPosition(engine::RectTransform& pivot,
                                         engine::Vector2 defaultScreenResolution);

private:
    static void SetPivotAnchorPosition(engine::RectTransform& pivot,
                                       engine::Vector2 defaultScreenResolution);
};

} // namespace Kavri
