/*
 * Works out slot order and positions for layout, scale and offset for movement, and the verdict on
 * a release. The functions keep no state; Rotate changes the caller's vector in place.
 */
#include "app/core/carousel/CarouselMath.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::CarouselMath {

std::vector<int> SlotOrder(int panelCount, int lastPlayed) {
    if (panelCount <= 0) {
        return {};
    }
    std::vector<int> order(static_cast<std::size_t>(panelCount));
    // Widened: a saved index near INT_MIN or INT_MAX must not overflow the sum.
    const long long n = panelCount;
    // The second modulo lifts negatives into range: -1 with 5 panels gives 4, and the slots then
    // hold 2, 3, 4, 0, 1.
    const long long centre = ((static_cast<long long>(lastPlayed) % n) + n) % n;
    for (long long k = 0; k < n; ++k) {
        order[static_cast<std::size_t>((n / 2 + k) % n)] = static_cast<int>((centre + k) % n);
    }
    return order;
}

float StartPosX(int panelCount, float slotWidth) {
    // The integer division comes first: 5 panels in slots 4 wide start at -8, and so do 4 panels.
    return -static_cast<float>(std::max(panelCount, 0) / 2) * slotWidth;
}

float CalculateScale(float posX, float slotWidth, float scaleOcclusion) {
    if (!(slotWidth > 0.0f)) {
        return 1.0f;
    }
    // With a scaleOcclusion of 0.7, half a slot away gives 1 - 0.5 * 0.3 = 0.85.
    return std::clamp(1.0f - std::fabs(posX) / slotWidth * (1.0f - scaleOcclusion), 0.5f, 1.0f);
}

void Rotate(std::vector<int>& order, bool isRight) {
    if (order.size() < 2) {
        return;
    }
    if (isRight) {
        std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());
    } else {
        std::rotate(order.begin(), order.begin() + 1, order.end());
    }
}

float DragOffset(float netDx, float screenWidth, float slotWidth) {
    return screenWidth > 0.0f ? netDx / screenWidth * slotWidth : 0.0f;
}

ERelease DecideRelease(float netDx, float travelled, float screenWidth, float slotWidth,
                       float dragThreshold, bool cancelled) {
    if (!(screenWidth > 0.0f)) {
        return ERelease::SETTLE;
    }
    if (cancelled) {
        return ERelease::SETTLE;
    }
    // Total travel counts here, so a long swing out and back settles; by net movement it would
    // pass for a tap.
    if (DragOffset(travelled, screenWidth, slotWidth) < 0.1f) {
        return ERelease::TAP;
    }
    if (std::fabs(netDx / screenWidth) >= dragThreshold) {
        return netDx > 0.0f ? ERelease::SHIFT_RIGHT : ERelease::SHIFT_LEFT;
    }
    return ERelease::SETTLE;
}

} // namespace Pemlo::CarouselMath
