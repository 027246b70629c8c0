// Feeds bytes to the PNG reader through the engine's wrapper, with a small size limit so a
// header claiming a huge picture is refused rather than allocated.
#include "FuzzKit.h"

#include "engine/render/Png.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    engine::PngImage image;
    std::string error;
    // The header alone (deferred loads): whatever decodes must have the size it declared.
    int width = 0;
    int height = 0;
    const bool sized = engine::Png::ReadSize(bytes, width, height, error);
    if (engine::Png::Decode(bytes, image, error, 512, 512)) {
        if (!sized || width != image.width || height != image.height) {
            __builtin_trap();
        }
        // A decoded picture holds exactly its pixels and encodes again.
        if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4 ||
            engine::Png::Encode(image.width, image.height, image.pixels).empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
