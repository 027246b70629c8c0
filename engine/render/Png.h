#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: RGBA8, bottom row first, like texture pixels.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// PNG files through libpng. Files store the top row first; the pixels here are bottom row
// first, so both directions flip.
class Png {
public:
    // Fails (with a reason, `out` untouched) for anything that is not a whole, valid PNG or
    // whose size exceeds the limits (by default the texture limits).
    static bool Decode(std::span<const std::uint8_t> bytes, PngImage& out, std::string& error,
                       int maxWidth = 0, int maxHeight = 0);
    // The size a PNG's header declares, without decoding: false (with a reason) unless the
    // bytes start with the PNG signature and a whole, checksummed header whose size is inside
    // the texture limits.
    static bool ReadSize(std::span<const std::uint8_t> bytes, int& width, int& height,
                         std::string& error);
    // Empty when the size does not match the pixels or encoding fails.
    static std::vector<std::uint8_t> Encode(int width, int height,
                                            std::span<const std::uint8_t> rgbaBottomFirst);
};

} // namespace engine
