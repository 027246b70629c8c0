#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One decoded picture at the clip's size: RGBA8, bottom row first (the texture layout).
struct VideoFrame {
    long long index = -1;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Pixel (x, y) with y counted from the bottom row.
    const std::uint8_t* Pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

} // namespace engine
