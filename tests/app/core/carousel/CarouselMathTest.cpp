/*
 * Checks the carousel's arithmetic as pure functions, with no scene or harness: which panel sits
 * in which slot, where the slots lie and how large they are drawn, how a shift reorders them, and
 * what a lifted finger means. Most tests are tables whose label is printed on failure, so a new
 * edge case is usually one more row.
 */
#include "app/core/carousel/CarouselMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace Pemlo::test {
namespace {

using CarouselMath::ERelease;

struct SlotCase {
    const char* label;
    int count;
    int lastPlayed;
    // slot -> panel expectations
    std::vector<std::pair<int, int>> slots;
};

// The centre slot is count / 2, and the expected panel is (lastPlayed + slot - count / 2) wrapped
// into 0..count-1. With 16 panels and last played 3, slot 0 gives 3 - 8 = -5, which wraps to 11.
// Saved indices out of range wrap the same way: 19 becomes 3 and -1 becomes 15.
TEST(CarouselMathTest, TheCentreSlotHoldsTheLastPlayedPanelAndItsNeighboursWrapRound) {
    const SlotCase cases[] = {
        {"sixteen, last played 3", 16, 3, {{8, 3}, {9, 4}, {15, 10}, {0, 11}, {7, 2}}},
        {"odd count", 5, 0, {{2, 0}, {3, 1}, {4, 2}, {0, 3}, {1, 4}}},
        {"one panel", 1, 0, {{0, 0}}},
        {"two panels", 2, 1, {{1, 1}, {0, 0}}},
        {"saved index past the end", 16, 19, {{8, 3}}},
        {"negative saved index", 16, -1, {{8, 15}, {9, 0}}},
        {"most negative saved index", 16, INT_MIN, {{8, 0}}},
        {"largest saved index", 16, INT_MAX, {{8, 15}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<int> order = CarouselMath::SlotOrder(c.count, c.lastPlayed);
        ASSERT_EQ(order.size(), static_cast<std::size_t>(c.count));
        for (const auto& [slot, panel] : c.slots) {
            EXPECT_EQ(order[slot], panel) << "slot " << slot;
        }
        // Sorted, the order must read 0, 1, 2 and so on, which rules out both a missing and a
        // repeated panel.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(sorted[i], i) << "every panel once";
        }
    }
    EXPECT_TRUE(CarouselMath::SlotOrder(0, 3).empty());
    EXPECT_TRUE(CarouselMath::SlotOrder(-2, 3).empty());
}

TEST(CarouselMathTest, TheCentreSlotLiesAtZeroAndScalesFallOffToHalf) {
    const float slot = 6.0f;
    // The start is the x of slot 0, so adding count / 2 slot widths must reach 0: for 16 panels it
    // is -48.
    EXPECT_FLOAT_EQ(CarouselMath::StartPosX(16, slot) + 8 * slot, 0.0f);
    EXPECT_FLOAT_EQ(CarouselMath::StartPosX(5, slot) + 2 * slot, 0.0f);
    EXPECT_FLOAT_EQ(CarouselMath::StartPosX(0, slot), 0.0f);
    // The values fit 1 - 0.2 * |x| / slot with a floor of 0.5: two slots away gives 0.6, and three
    // would give 0.4 but stays at 0.5.
    const std::pair<float, float> scales[] = {{0.0f, 1.0f},     {slot, 0.8f},     {-slot, 0.8f},
                                              {2 * slot, 0.6f}, {3 * slot, 0.5f}, {40 * slot, 0.5f},
                                              {slot / 2, 0.9f}};
    for (const auto& [x, scale] : scales) {
        EXPECT_NEAR(CarouselMath::CalculateScale(x, slot, 0.8f), scale, 1e-5f) << "x " << x;
    }
    EXPECT_FLOAT_EQ(CarouselMath::CalculateScale(3.0f, 0.0f, 0.8f), 1.0f) << "no panels yet";
}

TEST(CarouselMathTest, ShiftsRotateTheSlotOrderOneStep) {
    std::vector<int> order{0, 1, 2, 3};
    CarouselMath::Rotate(order, true);
    EXPECT_EQ(order, (std::vector<int>{3, 0, 1, 2})) << "right: the last comes round first";
    // Two steps left from 3, 0, 1, 2 pass through 0, 1, 2, 3, so the first undoes the shift right.
    CarouselMath::Rotate(order, false);
    CarouselMath::Rotate(order, false);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0}));
    std::vector<int> none;
    CarouselMath::Rotate(none, true);
    EXPECT_TRUE(none.empty());
}

// netDx is the signed distance between start and end, travelled the whole path's length; a finger
// that returns has a small netDx but a large travelled.
struct ReleaseCase {
    const char* label;
    float netDx;
    float travelled;
    bool cancelled;
    ERelease expected;
};

TEST(CarouselMathTest, ALiftedFingerTapsShiftsOrSettles) {
    // 320 pixels of screen, slots 6 units wide: 0.1 units is 5.33 pixels of travel.
    const float width = 320.0f;
    const float slot = 6.0f;
    // The shift threshold is 0.25 * 320 = 80 pixels and is inclusive, hence the 80 and 79.9 rows.
    // A cancelled touch settles whatever its distances.
    const ReleaseCase cases[] = {
        {"still finger", 0.0f, 0.0f, false, ERelease::TAP},
        {"a little wobble", 2.0f, 5.0f, false, ERelease::TAP},
        {"wandered far and came back", 0.0f, 200.0f, false, ERelease::SETTLE},
        {"exactly a quarter right", 80.0f, 80.0f, false, ERelease::SHIFT_RIGHT},
        {"exactly a quarter left", -80.0f, 80.0f, false, ERelease::SHIFT_LEFT},
        {"just under a quarter", 79.9f, 79.9f, false, ERelease::SETTLE},
        {"cancelled still finger", 0.0f, 0.0f, true, ERelease::SETTLE},
        {"cancelled long drag", 200.0f, 200.0f, true, ERelease::SETTLE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            CarouselMath::DecideRelease(c.netDx, c.travelled, width, slot, 0.25f, c.cancelled),
            c.expected)
            << c.label;
    }
    EXPECT_EQ(CarouselMath::DecideRelease(0.0f, 0.0f, 0.0f, slot, 0.25f, false), ERelease::SETTLE)
        << "no screen width: nothing to decide";
    EXPECT_FLOAT_EQ(CarouselMath::DragOffset(320.0f, width, slot), slot)
        << "a whole screen is one slot";
}

} // namespace
} // namespace Pemlo::test
