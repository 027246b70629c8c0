#pragma once

#include "framework/storage/StoredClass.h"

#include <array>
#include <cstdint>

namespace Pemlo::ColoringGame {

class ColoringStickersScript;

// One placed sticker as saved: its template index, world position, scale relative to the sheet
// parent and its turn about z in degrees.
struct ColoringStickersData {
    std::int32_t stickerIndex = 0;
    std::array<float, 3> positions{};
    std::array<float, 3> scales{1.0f, 1.0f, 1.0f};
    float rotationAngle = 0.0f;

    ColoringStickersData() = default;
    // The sticker's index, world position and local scale, upright.
    explicit ColoringStickersData(const ColoringStickersScript& coloringSticker);

    bool operator==(const ColoringStickersData&) const = default;

    static const Kavri::StoredClass<ColoringStickersData>& Stored();
};

} // namespace Pemlo::ColoringGame
