// Feeds bytes to the PNG reader through the engine's wrapper, with a small size limit so a
// header claiming a huge picture is refused rather than allocated.
#include "FuzzKit.h"

#include "engine/render/Png.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PngImage image;
    std::string error;
    if (engine::Png::Decode(std::span<const std::uint8_t>(data, size), image, error, 512, 512)) {
        // A decoded picture holds exactly its pixels and encodes again.
        if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4 ||
            engine::Png::Encode(image.width, image.height, image.pixels).empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
