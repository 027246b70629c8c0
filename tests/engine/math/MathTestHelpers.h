/*
 * Gives the math tests printable vectors and quaternions, and comparisons that tolerate float
 * error. The comparisons return an AssertionResult for use inside EXPECT_TRUE, and on failure they
 * stream the values through the operators defined first. Everything is inline so that several test
 * files can include the header.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace engine {

// Readable values in failure messages.
inline std::ostream& operator<<(std::ostream& os, Vector2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

} // namespace engine

namespace engine::testing {

// The leading :: is required, because inside this namespace plain testing means engine::testing
// and not gtest. The tolerance applies to each component, not to the distance.
inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = 1e-5f) {
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation: q and -q count as equal; tolerance is in degrees.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float toleranceDegrees = 0.01f) {
    const float angle = Quaternion::Angle(actual, expected);
    // Written as a test for success, so a NaN angle falls through to the failure.
    if (angle <= toleranceDegrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " differs from " << expected << " by " << angle << " degrees";
}

// Euler angles compared modulo 360 (so 359.9999 matches 0).
inline ::testing::AssertionResult SameAngles(Vector3 actual, Vector3 expected,
                                             float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        // std::remainder takes the nearest multiple of 360, so 359.9999 against 0 gives -0.0001.
        // std::fmod would leave 359.9999 and the comparison would fail.
        const float diff = std::remainder(actual[i] - expected[i], 360.0f);
        if (std::abs(diff) > tolerance) {
            return ::testing::AssertionFailure() << actual << " is not " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace engine::testing
