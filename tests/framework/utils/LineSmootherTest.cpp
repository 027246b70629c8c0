/*
 * Checks how SmoothLine puts extra points on a curve between the given ones. The results agree
 * with cutting a segment into its length divided by the segment size, rounded down. Input points
 * are compared exactly, since they must come through untouched, and inserted ones with a
 * tolerance.
 */
#include "framework/utils/LineSmoother.h"

#include "tests/framework/utils/ExpectVector3.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using engine::Vector3;
using Kavri::LineSmoother;
using UtilsTests::ExpectNear;

TEST(LineSmoother, TwoPointsOneApartGetThreePointsBetween) {
    const std::vector<Vector3> line = {{0, 0, 0}, {1, 0, 0}};
    const std::vector<Vector3> smooth = LineSmoother::SmoothLine(line, 0.25f);
    // 1 / 0.25 makes 4 pieces, so 3 new points join the 2 given ones.
    ASSERT_EQ(smooth.size(), 5U);
    EXPECT_EQ(smooth.front(), line[0]);
    EXPECT_EQ(smooth.back(), line[1]);
    ExpectNear(smooth[1], {0.25f, 0, 0});
    ExpectNear(smooth[2], {0.5f, 0, 0});
    ExpectNear(smooth[3], {0.75f, 0, 0});
}

TEST(LineSmoother, InsertedPointsFollowTheCurveThroughTheNeighbours) {
    // With tangent (1, 0) at the middle point and one-sided slopes at the ends, the Hermite
    // curve halfway along the first segment is (0.5, 0.625).
    const std::vector<Vector3> line = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    // Both segments are about 1.414 long, and 1.414 / 0.7 is just over 2, so one point is inserted
    // in the middle of each.
    const std::vector<Vector3> smooth = LineSmoother::SmoothLine(line, 0.7f);
    ASSERT_EQ(smooth.size(), 5U);
    ExpectNear(smooth[1], {0.5f, 0.625f, 0});
    EXPECT_EQ(smooth[2], line[1]);
    ExpectNear(smooth[3], {1.5f, 0.625f, 0});
    EXPECT_EQ(smooth[4], line[2]);
}

class LineSmootherNoInsertion : public ::testing::TestWithParam<float> {};

TEST_P(LineSmootherNoInsertion, KeepsJustTheInputPoints) {
    const std::vector<Vector3> line = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    EXPECT_EQ(LineSmoother::SmoothLine(line, GetParam()), line);
}

// 1.0 and 0.6 leave a single piece in a segment of length 1, as 1 / 0.6 = 1.67 rounds down. Zero,
// negative and non-finite sizes must also give the line back unchanged.
INSTANTIATE_TEST_SUITE_P(SegmentSizes, LineSmootherNoInsertion,
                         ::testing::Values(1.0f, 0.6f, 5.0f, 0.0f, -0.25f,
                                           std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity()));

TEST(LineSmoother, EmptyAndSinglePointLinesComeBackAsTheyAre) {
    EXPECT_TRUE(LineSmoother::SmoothLine({}, 0.1f).empty());
    const std::vector<Vector3> one = {{3, 4, 5}};
    EXPECT_EQ(LineSmoother::SmoothLine(one, 0.1f), one);
}

TEST(LineSmoother, ATinySegmentSizeIsCappedPerSegment) {
    const std::vector<Vector3> line = {{0, 0, 0}, {1, 0, 0}};
    const std::vector<Vector3> smooth = LineSmoother::SmoothLine(line, 1e-9f);
    // 1 / 1e-9 would ask for a billion pieces. The cap limits the points a segment adds, its end
    // included, and the + 1 is the line's first point.
    EXPECT_EQ(smooth.size(), static_cast<std::size_t>(LineSmoother::kMaxPointsPerSegment) + 1);
    EXPECT_EQ(smooth.back(), line[1]);
}

} // namespace
