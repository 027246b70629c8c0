/*
 * Checks a rectangle stored as a minimum corner plus a size, with the maximum edges derived from
 * them. The tests cover reading and moving edges, point containment, overlap, and conversion
 * between points and 0 to 1 coordinates. Containment is half-open and overlap needs shared area,
 * so rectangles that merely touch neither overlap nor both claim a point on the common edge.
 */
#include "engine/math/Rect.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::Near;

TEST(Rect, EdgesAndFactories) {
    const Rect r{1.0f, 2.0f, 10.0f, 4.0f};
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 11.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_EQ(r.Center(), Vector2(6.0f, 4.0f));
    EXPECT_EQ(r.Size(), Vector2(10.0f, 4.0f));
    EXPECT_EQ(r.Position(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(r.Min(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(r.Max(), Vector2(11.0f, 6.0f));
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 11.0f, 6.0f), r);
    EXPECT_EQ(Rect(Vector2(1.0f, 2.0f), Vector2(10.0f, 4.0f)), r);
    EXPECT_NE(r, Rect(1.0f, 2.0f, 10.0f, 4.5f));
    EXPECT_EQ(Rect(), Rect::Zero());
}

TEST(Rect, MovingAnEdgeKeepsTheOther) {
    Rect r{0.0f, 0.0f, 10.0f, 10.0f};
    r.SetXMin(2.0f);
    EXPECT_EQ(r.xMax(), 10.0f);
    EXPECT_EQ(r.width, 8.0f);
    r.SetYMax(4.0f);
    EXPECT_EQ(r.yMin(), 0.0f);
    EXPECT_EQ(r.height, 4.0f);
    // Moving the center keeps the size. The edits above leave (2, 0) with size 8 by 4, so
    // centering on the origin puts the minimum corner at (-8 / 2, -4 / 2) = (-4, -2).
    r.SetCenter(Vector2::Zero());
    EXPECT_EQ(r, Rect(-4.0f, -2.0f, 8.0f, 4.0f));
}

TEST(Rect, ContainsMinimumEdgesButNotMaximumEdges) {
    const Rect r{0.0f, 0.0f, 10.0f, 5.0f};
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {
        {{0.0f, 0.0f}, true},     {{5.0f, 2.5f}, true},     {{9.999f, 4.999f}, true},
        {{10.0f, 0.0f}, false},   {{0.0f, 5.0f}, false},    {{10.0f, 5.0f}, false},
        {{-0.001f, 1.0f}, false}, {{5.0f, -0.001f}, false}, {{-0.0f, 0.0f}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
    }
    // Neighbours sharing an edge: the edge point belongs to exactly one of them.
    const Rect right{10.0f, 0.0f, 10.0f, 5.0f};
    EXPECT_NE(r.Contains(Vector2(10.0f, 1.0f)), right.Contains(Vector2(10.0f, 1.0f)));
    // A negative width puts xMax at -5, below xMin at 0, and no x can be at least 0 and also less
    // than -5. A rect of zero size is empty for the same reason.
    EXPECT_FALSE(Rect(0.0f, 0.0f, -5.0f, 5.0f).Contains(Vector2(-1.0f, 1.0f)));
    EXPECT_FALSE(Rect().Contains(Vector2::Zero()));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
    const Rect r{0.0f, 0.0f, 10.0f, 10.0f};
    const struct {
        Rect other;
        bool overlaps;
    } cases[] = {
        {{5.0f, 5.0f, 10.0f, 10.0f}, true},   {{2.0f, 2.0f, 1.0f, 1.0f}, true},
        {{-5.0f, -5.0f, 30.0f, 30.0f}, true}, {{10.0f, 0.0f, 5.0f, 5.0f}, false},
        {{0.0f, -5.0f, 5.0f, 5.0f}, false},   {{20.0f, 20.0f, 1.0f, 1.0f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
    }
}

TEST(Rect, NormalizedCoordinatesClampToTheRect) {
    const Rect r{10.0f, 20.0f, 100.0f, 50.0f};
    const struct {
        Vector2 normalized;
        Vector2 point;
    } cases[] = {
        {{0.0f, 0.0f}, {10.0f, 20.0f}},
        {{1.0f, 1.0f}, {110.0f, 70.0f}},
        {{0.5f, 0.25f}, {60.0f, 32.5f}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, c.normalized), c.point));
        EXPECT_TRUE(Near(Rect::PointToNormalized(r, c.point), c.normalized));
    }
    // Out-of-range input is clamped per axis before mapping: (2, -1) becomes (1, 0), which is the
    // point (10 + 100, 20) = (110, 20).
    EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, Vector2(2.0f, -1.0f)), Vector2(110.0f, 20.0f)));
    EXPECT_TRUE(Near(Rect::PointToNormalized(r, Vector2(0.0f, 500.0f)), Vector2(0.0f, 1.0f)));
    // With zero size the fraction would be (7 - 5) / 0, so the result is defined as zero rather
    // than infinity or NaN.
    EXPECT_TRUE(Near(Rect::PointToNormalized(Rect(5.0f, 5.0f, 0.0f, 0.0f), Vector2(7.0f, 7.0f)),
                     Vector2::Zero()));
}

} // namespace
} // namespace engine
