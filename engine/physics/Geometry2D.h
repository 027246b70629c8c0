#pragma once

#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

// Plain polygon helpers behind the colliders (no physics library types here).
class Geometry2D {
public:
    using Polygon = std::vector<Vector2>;

    // Positive for counter-clockwise corners.
    static float SignedArea(const Polygon& polygon);
    // Drops corners closer than `tolerance` to the previous kept one (and the closing repeat).
    static Polygon Weld(const Polygon& polygon, float tolerance);
    // Counter-clockwise hull without collinear corners; fewer than 3 corners when degenerate.
    static Polygon ConvexHull(Polygon points);
    static bool IsConvex(const Polygon& polygon);
    // True when two edges that are not neighbours cross.
    static bool SelfIntersects(const Polygon& polygon);
    // Triangles of a simple polygon (ear clipping); empty when the polygon is not simple.
    static std::vector<Polygon> Triangulate(const Polygon& polygon);
    // Convex pieces of at most `maxCorners` corners covering a simple polygon: the polygon itself
    // when it is convex, else its triangles merged while the union stays convex. A polygon that
    // is not simple yields its convex hull.
    static std::vector<Polygon> DecomposeConvex(const Polygon& polygon, std::size_t maxCorners);
};

} // namespace engine
