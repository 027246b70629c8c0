#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points (pixels, bottom-left origin) and UI rectangles. `camera`
// is the canvas's event camera: null for overlay canvases, whose world space is the screen.
class RectTransformUtility {
public:
    // Where the view ray through the screen point meets the rectangle's plane; false when the
    // ray runs along the plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& world);
    // The same point in the rectangle's local space (the space of GetRect()).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
    // The screen box around the rectangle's corners.
    static Rect ScreenBounds(const RectTransform& rect, const Camera* camera);
    // The distance from the camera's plane to the point along its view (0 for overlays).
    static float ViewDistance(const Camera* camera, const Vector3& world);
};

} // namespace engine
