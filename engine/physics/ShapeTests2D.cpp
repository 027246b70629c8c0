/*
 * Answers two questions about a placed pair of shapes: whether they touch, and where. Overlap
 * measures the gap between the shapes' cores with Box2D's distance routine and subtracts circle
 * radii itself. Collide sorts the pair into the order Box2D's manifold routines accept, runs the
 * matching one, and turns the local result into world points with the normal in the caller's
 * order. No state survives a call.
 */
#include "engine/physics/ShapeTests2D.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace engine {

namespace {

constexpr float kTouchTolerance = 1e-5f;

// A circle's radius is real size; on polygons and edges m_radius is the thin skin that Overlap
// leaves out.
float SolidRadius(const b2Shape& shape) {
    return shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
}

// Box2D's routines take the pair in one order only: edges before polygons before circles.
int Rank(const b2Shape& shape) {
    switch (shape.GetType()) {
    case b2Shape::e_edge:
        return 0;
    case b2Shape::e_polygon:
        return 1;
    default:
        return 2;
    }
}

void CollideOrdered(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                    const b2Transform& xb, b2Manifold& m) {
    // A pair with no branch below, such as two edges, leaves with this zero, which Collide reads
    // as no contact.
    m.pointCount = 0;
    const auto ta = a.GetType();
    const auto tb = b.GetType();
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(&a), xa,
                         static_cast<const b2CircleShape*>(&b), xb);
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(&a), xa,
                                  static_cast<const b2CircleShape*>(&b), xb);
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon) {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(&a), xa,
                          static_cast<const b2PolygonShape*>(&b), xb);
    } else if (ta == b2Shape::e_edge && tb == b2Shape::e_circle) {
        b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(&a), xa,
                               static_cast<const b2CircleShape*>(&b), xb);
    } else if (ta == b2Shape::e_edge && tb == b2Shape::e_polygon) {
        b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(&a), xa,
                                static_cast<const b2PolygonShape*>(&b), xb);
    }
}

} // namespace

bool ShapeTests2D::Overlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                           const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA.Set(&a, 0);
    input.proxyB.Set(&b, 0);
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // Without radii a circle counts as its centre. Radii 0.5 and 1 with centres 1.5 apart leave
    // 1.5 - 0.5 - 1 = 0, a touch.
    return output.distance - SolidRadius(a) - SolidRadius(b) <= kTouchTolerance;
}

int ShapeTests2D::Collide(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                          const b2Transform& xb, b2WorldManifold& out) {
    b2Manifold manifold;
    const bool swapped = Rank(a) > Rank(b);
    if (swapped) {
        CollideOrdered(b, xb, a, xa, manifold);
    } else {
        CollideOrdered(a, xa, b, xb, manifold);
    }
    if (manifold.pointCount == 0) {
        return 0;
    }
    if (swapped) {
        // Transforms and radii must follow the order the manifold was made in. Its normal then
        // runs from b to a, hence the flip.
        out.Initialize(&manifold, xb, b.m_radius, xa, a.m_radius);
        out.normal = -out.normal;
    } else {
        out.Initialize(&manifold, xa, a.m_radius, xb, b.m_radius);
    }
    return manifold.pointCount;
}

} // namespace engine
