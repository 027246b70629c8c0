/*
 * Places a collider piece in a body's frame and, if it passes the size and finiteness checks,
 * appends it to a list as a Box2D shape. Build applies the transform to the piece's points and
 * hands them to the maker for its kind, which checks them and fills a local shape. That shape
 * joins the list after its maker succeeds, so a refused piece leaves the list as it was. Nothing
 * is kept between calls.
 */
#include "engine/physics/ShapeBuilder2D.h"

#include "engine/physics/FixtureQuery2D.h"
#include "engine/physics/Geometry2D.h"

#include <box2d/b2_common.h>

#include <cmath>

namespace engine {

namespace {

// Box2D works well for sizes of centimetres to kilometres; beyond that floats lose the contact
// precision it relies on.
constexpr float kMaxCoordinate = 1.0e6f;

bool Usable(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kMaxCoordinate &&
           std::fabs(p.y) < kMaxCoordinate;
}

} // namespace

bool ShapeBuilder2D::MakePolygon(const std::vector<Vector2>& corners, b2PolygonShape& out) {
    for (const Vector2 p : corners) {
        if (!Usable(p)) {
            return false;
        }
    }
    // Welding a little more coarsely than Box2D does keeps its own welding from ever leaving
    // it with fewer than three corners.
    Geometry2D::Polygon hull = Geometry2D::ConvexHull(Geometry2D::Weld(corners, b2_linearSlop));
    hull = Geometry2D::Weld(hull, b2_linearSlop);
    // A hull with too many corners is refused, not trimmed: at Box2D's default limit of 8, nine
    // corners give false. The same test keeps the copy below inside its fixed array.
    if (hull.size() < 3 || hull.size() > static_cast<std::size_t>(b2_maxPolygonVertices) ||
        Geometry2D::SignedArea(hull) < kMinPolygonArea) {
        return false;
    }
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < hull.size(); ++i) {
        vertices[i] = ToB2(hull[i]);
    }
    out.Set(vertices, static_cast<int32>(hull.size()));
    return true;
}

bool ShapeBuilder2D::MakeCircle(Vector2 center, float radius, b2CircleShape& out) {
    // A negative radius fails the lower bound as well.
    if (!Usable(center) || !std::isfinite(radius) || radius < 0.5f * b2_linearSlop ||
        radius > kMaxCoordinate) {
        return false;
    }
    out.m_p = ToB2(center);
    out.m_radius = radius;
    return true;
}

bool ShapeBuilder2D::MakeEdge(Vector2 from, Vector2 to, b2EdgeShape& out) {
    if (!Usable(from) || !Usable(to) ||
        (to - from).SqrMagnitude() < b2_linearSlop * b2_linearSlop) {
        return false;
    }
    // A two-sided edge collides from either side and carries no neighbouring vertices.
    out.SetTwoSided(ToB2(from), ToB2(to));
    return true;
}

bool ShapeBuilder2D::Build(const LocalShape2D& piece, const Affine2D& toBody,
                           std::vector<Shape>& out) {
    if (!toBody.IsFinite()) {
        return false;
    }
    switch (piece.kind) {
    case LocalShape2D::Kind::Polygon: {
        std::vector<Vector2> corners;
        corners.reserve(piece.points.size());
        for (const Vector2 p : piece.points) {
            corners.push_back(toBody.Apply(p));
        }
        b2PolygonShape polygon;
        if (!MakePolygon(corners, polygon)) {
            return false;
        }
        out.emplace_back(polygon);
        return true;
    }
    case LocalShape2D::Kind::Circle: {
        if (piece.points.empty()) {
            return false;
        }
        b2CircleShape circle;
        // A Box2D circle cannot become an ellipse, so one factor scales the radius even when the
        // transform stretches the axes unevenly.
        if (!MakeCircle(toBody.Apply(piece.points[0]), piece.radius * toBody.MaxAxisScale(),
                        circle)) {
            return false;
        }
        out.emplace_back(circle);
        return true;
    }
    case LocalShape2D::Kind::Edge: {
        if (piece.points.size() != 2) {
            return false;
        }
        b2EdgeShape edge;
        if (!MakeEdge(toBody.Apply(piece.points[0]), toBody.Apply(piece.points[1]), edge)) {
            return false;
        }
        out.emplace_back(edge);
        return true;
    }
    }
    return false;
}

const b2Shape& ShapeBuilder2D::AsShape(const Shape& shape) {
    // The explicit return type makes the visitor yield a reference; it stays valid while the
    // variant lives and keeps the same alternative.
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
}

} // namespace engine
