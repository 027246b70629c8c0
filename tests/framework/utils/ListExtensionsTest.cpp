/*
 * Checks that ShuffleList reorders a list in place without bias and without losing items. The
 * random generator is seeded before the counting tests, so their results repeat from run to run.
 */
#include "framework/utils/ListExtensions.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Kavri::ListExtensions;

TEST(ListExtensions, TwoItemsSwapAboutHalfTheTime) {
    engine::Random::Seed(1234);
    int swapped = 0;
    constexpr int kRuns = 4000;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> items = {1, 2};
        ListExtensions::ShuffleList(items);
        swapped += items[0] == 2 ? 1 : 0;
    }
    // The bounds are 1800 and 2200 around an expected 2000. The standard deviation is about 32, so
    // a fair shuffle stays well inside.
    EXPECT_GT(swapped, kRuns * 45 / 100);
    EXPECT_LT(swapped, kRuns * 55 / 100);
}

TEST(ListExtensions, EveryOrderOfThreeComesUpAndItemsAreKept) {
    engine::Random::Seed(99);
    std::vector<std::vector<std::string>> seen;
    for (int run = 0; run < 600; ++run) {
        std::vector<std::string> items = {"a", "b", "c"};
        ListExtensions::ShuffleList(items);
        std::vector<std::string> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        // Sorting a copy shows that no item was lost or doubled, whatever the order.
        ASSERT_EQ(sorted, (std::vector<std::string>{"a", "b", "c"}));
        if (std::find(seen.begin(), seen.end(), items) == seen.end()) {
            seen.push_back(items);
        }
    }
    // Three items have 3! = 6 orders, each expected about 100 times in 600 runs.
    EXPECT_EQ(seen.size(), 6U);
}

TEST(ListExtensions, EmptyAndSingleItemListsAreUnchanged) {
    std::vector<int> empty;
    ListExtensions::ShuffleList(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one = {7};
    ListExtensions::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

} // namespace
