/*
 * Compares two vectors axis by axis within 1e-5, so a failed check names the axis.
 */
#pragma once

#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

namespace UtilsTests {

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

} // namespace UtilsTests
