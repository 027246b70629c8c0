/*
 * Converts between screen points and a rectangle's plane, with or without a camera. The
 * containment test goes from screen to world to local, each step built on the previous method and
 * passing its failure on, while ScreenBounds goes the other way by projecting corners. Without a
 * camera, screen pixels and world units are taken as the same, as for overlay canvases. On failure
 * the output argument is left untouched.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector3& world) {
    Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
    Vector3 direction = Vector3::Forward();
    if (camera) {
        origin = camera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f));
        direction = camera->GetTransform().Forward();
    }
    // Corners bring the rectangle (and its parents) up to date before its plane is read.
    (void)rect.GetWorldCorners();
    const Vector3 normal = rect.TransformDirection(Vector3::Forward());
    const Vector3 planePoint = rect.Position();
    const float facing = Vector3::Dot(direction, normal);
    // A view ray parallel to the plane does not meet it at one point, and dividing by a facing
    // near 0 would blow up.
    if (!std::isfinite(facing) || Mathf::Abs(facing) < 1e-6f) {
        return false;
    }
    // Solves for the point where origin + direction * t lies on the plane: origin z 0, direction z
    // 1 and a plane at z 5 facing along z give t 5. A negative t is accepted, so a plane at z -3
    // works too.
    const float t = Vector3::Dot(planePoint - origin, normal) / facing;
    if (!std::isfinite(t)) {
        return false;
    }
    world = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    const Vector3 point = rect.InverseTransformPoint(world);
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return false;
    }
    local = Vector2(point.x, point.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) {
        return false;
    }
    // Both are in the rectangle's local space, so rotation and scale are already accounted for;
    // points on the edges count as inside.
    const Rect area = rect.GetRect();
    return local.x >= area.xMin() && local.x <= area.xMax() && local.y >= area.yMin() &&
           local.y <= area.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (!camera) {
        return Vector2(world.x, world.y);
    }
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return Vector2(screen.x, screen.y);
}

// The box is axis-aligned, so for a rotated rectangle it can be larger than the shape itself.
Rect RectTransformUtility::ScreenBounds(const RectTransform& rect, const Camera* camera) {
    const auto corners = rect.GetWorldCorners();
    Vector2 min = WorldToScreenPoint(camera, corners[0]);
    Vector2 max = min;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Vector2 p = WorldToScreenPoint(camera, corners[i]);
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

float RectTransformUtility::ViewDistance(const Camera* camera, const Vector3& world) {
    return camera ? camera->ViewDistance(world) : 0.0f;
}

} // namespace engine
