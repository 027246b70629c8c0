/*
 * Cuts a polygon into convex pieces of limited corner count, alongside the area, welding, hull and
 * crossing tests that such work needs. DecomposeConvex drives the rest: it keeps a convex input
 * whole, otherwise ear-clips it with Triangulate, and falls back to ConvexHull when that yields
 * nothing. It then merges neighbours through JoinAlongSharedEdge and splits what is still too
 * large. Ear clipping and merging depend on counter-clockwise order, so the corners are turned
 * that way first. The functions share no state.
 */
#include "engine/physics/Geometry2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, zero when the three are collinear. For (0,0), (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

Geometry2D::Polygon CounterClockwise(Geometry2D::Polygon polygon) {
    if (Geometry2D::SignedArea(polygon) < 0.0f) {
        std::reverse(polygon.begin(), polygon.end());
    }
    return polygon;
}

// Each segment must have its ends strictly on opposite sides of the other. Touching ends and
// collinear overlaps give a zero and do not count as crossing.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(c, d, a);
    const float d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c);
    const float d4 = Cross(a, b, d);
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
           ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

// Needs a, b, c counter-clockwise; points on the border count as inside.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Joins two counter-clockwise convex pieces along a shared edge; empty when they share none.
Geometry2D::Polygon JoinAlongSharedEdge(const Geometry2D::Polygon& p,
                                        const Geometry2D::Polygon& q) {
    const std::size_t n = p.size();
    const std::size_t m = q.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % n];
        for (std::size_t j = 0; j < m; ++j) {
            // Both pieces run counter-clockwise, so the edge they share is walked in opposite
            // directions.
            if (q[j] == b && q[(j + 1) % m] == a) {
                Geometry2D::Polygon joined;
                joined.reserve(n + m - 2);
                for (std::size_t k = 0; k < n; ++k) {
                    // Walks p from b round to a, then q from the corner after its own a. With p =
                    // A B C, q = B A D and the shared edge A-B, this gives B C A D.
                    joined.push_back(p[(i + 1 + k) % n]);
                }
                for (std::size_t k = 2; k < m; ++k) {
                    joined.push_back(q[(j + k) % m]);
                }
                return joined;
            }
        }
    }
    return {};
}

} // namespace

float Geometry2D::SignedArea(const Polygon& polygon) {
    // Summed in double because large products nearly cancel for small shapes far from the origin.
    // The unit square sums to 2 and yields 1.
    double area = 0.0;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(area * 0.5);
}

Geometry2D::Polygon Geometry2D::Weld(const Polygon& polygon, float tolerance) {
    const float limit = tolerance * tolerance;
    Polygon out;
    out.reserve(polygon.size());
    for (const Vector2 p : polygon) {
        // Measured from the last kept corner, so a run of short steps does not collapse into one:
        // with tolerance 1, x = 0, 0.6, 1.2 keeps 0 and 1.2.
        if (out.empty() || (p - out.back()).SqrMagnitude() > limit) {
            out.push_back(p);
        }
    }
    while (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= limit) {
        out.pop_back();
    }
    return out;
}

// Builds the lower chain from left to right over the sorted points, then the upper chain back from
// right to left, dropping corners that do not turn left.
Geometry2D::Polygon Geometry2D::ConvexHull(Polygon points) {
    std::sort(points.begin(), points.end(),
              [](Vector2 l, Vector2 r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) {
        return points;
    }
    Polygon hull(points.size() * 2);
    std::size_t k = 0;
    for (const Vector2 p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
            --k;
        }
        hull[k++] = p;
    }
    // Keeps the upper chain from popping the rightmost point, which ends the lower chain and
    // starts this one.
    const std::size_t lower = k + 1;
    for (std::size_t i = points.size() - 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The upper chain ends on the leftmost point, which already opens the hull, so the repeat is
    // cut off.
    hull.resize(k - 1);
    return hull;
}

bool Geometry2D::IsConvex(const Polygon& polygon) {
    const std::size_t n = polygon.size();
    if (n < 3) {
        return false;
    }
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < n; ++i) {
        const float turn = Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]);
        positive = positive || turn > 0.0f;
        negative = negative || turn < 0.0f;
    }
    // Equal turns are not enough: a five-pointed star drawn in one stroke turns the same way at
    // every corner yet crosses itself.
    return !(positive && negative) && !SelfIntersects(polygon);
}

bool Geometry2D::SelfIntersects(const Polygon& polygon) {
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            // The last edge ends where the first begins, so these two are neighbours. With four
            // corners only the pairs 0-2 and 1-3 are tested.
            if (i == 0 && j == n - 1) {
                continue;
            }
            if (SegmentsCross(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

std::vector<Geometry2D::Polygon> Geometry2D::Triangulate(const Polygon& polygon) {
    std::vector<Polygon> triangles;
    if (polygon.size() < 3 || SelfIntersects(polygon)) {
        return triangles;
    }
    Polygon ring = CounterClockwise(polygon);
    // Each pass removes one ear; a simple polygon always has one, so a pass without one means
    // the input was degenerate.
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const Vector2 prev = ring[(i + n - 1) % n];
            const Vector2 cur = ring[i];
            const Vector2 next = ring[(i + 1) % n];
            // A reflex or straight corner cannot be an ear; the sign test relies on the ring being
            // counter-clockwise.
            if (Cross(prev, cur, next) <= 0.0f) {
                continue;
            }
            bool containsOther = false;
            for (std::size_t j = 0; j < n && !containsOther; ++j) {
                const Vector2 p = ring[j];
                // Compared by position rather than index, so another corner at the same place does
                // not block the ear.
                if (p == prev || p == cur || p == next) {
                    continue;
                }
                containsOther = PointInTriangle(p, prev, cur, next);
            }
            if (containsOther) {
                continue;
            }
            triangles.push_back({prev, cur, next});
            // Removing the tip joins prev to next. n is stale from here on, so the scan stops and
            // the next pass starts over on the shorter ring.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            // Triangles cut so far are dropped too, so a caller gets full coverage or nothing.
            return {};
        }
    }
    if (Cross(ring[0], ring[1], ring[2]) > 0.0f) {
        triangles.push_back(ring);
    }
    return triangles;
}

std::vector<Geometry2D::Polygon> Geometry2D::DecomposeConvex(const Polygon& polygon,
                                                             std::size_t maxCorners) {
    // The fan step below is maxCorners - 2, which must be at least 1 for that loop to advance.
    if (polygon.size() < 3 || maxCorners < 3) {
        return {};
    }
    std::vector<Polygon> pieces;
    if (IsConvex(polygon)) {
        pieces.push_back(CounterClockwise(polygon));
    } else {
        pieces = Triangulate(polygon);
        if (pieces.empty()) {
            Polygon hull = ConvexHull(polygon);
            if (hull.size() >= 3) {
                pieces.push_back(std::move(hull));
            }
        }
    }
    // Greedy merging keeps the fixture count low for outlines traced from pictures.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // The two shared corners count once: with a limit of 8, two pieces of 5 corners
                // just fit.
                if (pieces[i].size() + pieces[j].size() - 2 > maxCorners) {
                    continue;
                }
                Polygon joined = JoinAlongSharedEdge(pieces[i], pieces[j]);
                if (joined.empty() || !IsConvex(joined)) {
                    continue;
                }
                pieces[i] = std::move(joined);
                // The erase shifts later pieces, so both scans stop and start again. Each merge
                // removes one piece, which bounds the number of rounds.
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    // A convex piece with too many corners is cut into fans that share its first corner.
    std::vector<Polygon> result;
    for (Polygon& piece : pieces) {
        // Only a convex input kept whole or a hull can exceed the limit here; triangles and merged
        // pieces cannot.
        if (piece.size() <= maxCorners) {
            result.push_back(std::move(piece));
            continue;
        }
        // Neighbouring fans share a spoke. Six corners with a limit of 4 give 0 1 2 3 and 0 3 4 5.
        for (std::size_t start = 1; start + 1 < piece.size(); start += maxCorners - 2) {
            Polygon fan{piece[0]};
            for (std::size_t k = start; k < piece.size() && fan.size() < maxCorners; ++k) {
                fan.push_back(piece[k]);
            }
            if (fan.size() >= 3) {
                result.push_back(std::move(fan));
            }
        }
    }
    return result;
}

} // namespace engine
