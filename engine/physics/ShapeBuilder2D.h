#pragma once

#include "engine/physics/Affine2D.h"
#include "engine/physics/LocalShape2D.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <variant>
#include <vector>

namespace engine {

// Turns collider pieces into Box2D shapes in a body's frame. Box2D asserts on degenerate input
// (too few or too close corners, zero area, non-finite numbers), so every shape is checked here
// first and a bad piece is dropped instead.
class ShapeBuilder2D {
public:
    using Shape = std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape>;

    // Pieces smaller than this (in square units) carry no shape.
    static constexpr float kMinPolygonArea = 1e-5f;

    // Appends the shape of one piece placed by `toBody`; false when the piece is degenerate.
    static bool Build(const LocalShape2D& piece, const Affine2D& toBody, std::vector<Shape>& out);
    static bool MakePolygon(const std::vector<Vector2>& corners, b2PolygonShape& out);
    static bool MakeCircle(Vector2 center, float radius, b2CircleShape& out);
    static bool MakeEdge(Vector2 from, Vector2 to, b2EdgeShape& out);
    static const b2Shape& AsShape(const Shape& shape);
};

} // namespace engine
