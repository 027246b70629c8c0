#pragma once

#include <vector>

namespace Pemlo::CarouselMath {

// The carousel's arithmetic, free of scenes so that tables can check it. Slots run left to
// right; the centre slot is count / 2 (integer division); a slot is one panel width plus the
// gap wide, in world units.

// Which panel sits in each slot when the centre holds `lastPlayed`: entry i is the panel index
// of slot i. The saved index comes from the save file, so any int is taken modulo the count
// (negative ones too). Empty for no panels.
std::vector<int> SlotOrder(int panelCount, int lastPlayed);

// World x of slot 0, so that the centre slot lies at x = 0 for odd and even counts.
float StartPosX(int panelCount, float slotWidth);

// 1 at the centre, `scaleOcclusion` one slot away, falling on linearly; never under 0.5.
float CalculateScale(float posX, float slotWidth, float scaleOcclusion);

// One slot along: isRight moves every panel one slot to the right (the last slot's panel
// comes round to the first), otherwise one to the left.
void Rotate(std::vector<int>& order, bool isRight);

enum class ERelease { TAP, SHIFT_RIGHT, SHIFT_LEFT, SETTLE };

// What a lifted finger means. Movements are in pixels: `netDx` signed since the touch began,
// `travelled` the sum of absolute movements (a finger that wanders off and comes back is no
// tap). A tap moved the carousel by less than 0.1 world units; a shift needs a net drag of at
// least `dragThreshold` of the screen width. A cancelled touch never taps.
ERelease DecideRelease(float netDx, float travelled, float screenWidth, float slotWidth,
                       float dragThreshold, bool cancelled);

// The carousel's offset in world units for a drag of `netDx` pixels: a whole screen is one slot.
float DragOffset(float netDx, float screenWidth, float slotWidth);

} // namespace Pemlo::CarouselMath
