/*
 * Converts a point to rect coordinates by running InverseLerp once per axis.
 */
#include "engine/math/Rect.h"

namespace engine {

Vector2 Rect::PointToNormalized(const Rect& r, Vector2 point) {
    return {Mathf::InverseLerp(r.xMin(), r.xMax(), point.x),
            Mathf::InverseLerp(r.yMin(), r.yMax(), point.y)};
}

} // namespace engine
