/*
 * Checks points on quadratic and cubic Bezier curves against values worked out by hand, and what
 * happens when t leaves the range 0 to 1: the quadratic stops at its ends, the cubic runs on.
 */
#include "framework/utils/Vector3Util.h"

#include "tests/framework/utils/ExpectVector3.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using Kavri::Vector3Util;
using UtilsTests::ExpectNear;

TEST(Vector3Util, QuadraticBezierIsClamped) {
    const Vector3 start(0, 0, 0);
    const Vector3 curve(1, 2, 0);
    const Vector3 end(2, 0, 4);
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 0.5 * 1 + 0.25 * 2 = 1.
    ExpectNear(Vector3Util::LerpQuadraticBezierMovement(0.5f, start, curve, end), {1, 1, 1});
    ExpectNear(Vector3Util::LerpQuadraticBezierMovement(0.25f, start, curve, end),
               {0.5f, 0.75f, 0.25f});
    ExpectNear(Vector3Util::LerpQuadraticBezierMovement(-1.0f, start, curve, end), start);
    ExpectNear(Vector3Util::LerpQuadraticBezierMovement(3.0f, start, curve, end), end);
}

TEST(Vector3Util, CubicBezierIsNotClamped) {
    const Vector3 p0(0, 0, 0);
    const Vector3 p1(0, 3, 0);
    const Vector3 p2(3, 3, 0);
    const Vector3 p3(3, 0, 0);
    ExpectNear(Vector3Util::LerpCubicBezierMovement(0.0f, p0, p1, p2, p3), p0);
    ExpectNear(Vector3Util::LerpCubicBezierMovement(1.0f, p0, p1, p2, p3), p3);
    // The weights are 1/8, 3/8, 3/8 and 1/8, so y = 3 * 3/8 + 3 * 3/8 = 2.25.
    ExpectNear(Vector3Util::LerpCubicBezierMovement(0.5f, p0, p1, p2, p3), {1.5f, 2.25f, 0});
    // At t = 2: -1 p0 + 6 p1 - 12 p2 + 8 p3.
    ExpectNear(Vector3Util::LerpCubicBezierMovement(2.0f, p0, p1, p2, p3), {-12, -18, 0});
}

} // namespace
