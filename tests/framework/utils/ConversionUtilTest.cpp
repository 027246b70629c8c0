/*
 * Checks the text that ToKB makes of a byte count, from plain bytes up to terabytes, with a table
 * of counts and expected strings that one parameterised test runs through.
 */
#include "framework/utils/ConversionUtil.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Kavri::ConversionUtil;

struct SizeCase {
    std::int64_t bytes;
    const char* text;
};

class ConversionUtilToKB : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ConversionUtilToKB, ShowsTheCountInItsUnit) {
    EXPECT_EQ(ConversionUtil::ToKB(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ConversionUtilToKB,
    ::testing::Values(SizeCase{0, "0 B"}, SizeCase{512, "512 B"}, SizeCase{999, "999 B"},
                      // The unit steps at 1000 but divides by 1024.
                      SizeCase{1000, "0.98 KB"}, SizeCase{1023, "1.00 KB"},
                      SizeCase{1536, "1.50 KB"},
                      // Halves round away from zero: 1152 bytes are exactly 1.125 KB.
                      SizeCase{1152, "1.13 KB"}, SizeCase{1048576, "1.00 MB"},
                      SizeCase{1024000, "0.98 MB"}, SizeCase{157286400, "150.00 MB"},
                      SizeCase{5LL * 1024 * 1024 * 1024, "5.00 GB"},
                      SizeCase{1536LL * 1024 * 1024 * 1024 * 1024, "1,536.00 TB"},
                      SizeCase{std::numeric_limits<std::int64_t>::max(), "8,388,608.00 TB"},
                      SizeCase{-5, "-5 B"}));

} // namespace
