#pragma once

#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

// One convex piece of a collider in its transform's local plane, before scale and placement.
struct LocalShape2D {
    enum class Kind { Polygon, Circle, Edge };

    Kind kind = Kind::Polygon;
    // Polygon: the piece's corners (any winding); Edge: its two ends; Circle: its centre.
    std::vector<Vector2> points;
    float radius = 0.0f;
};

} // namespace engine
