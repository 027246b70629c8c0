// Feeds bytes to the Ogg Vorbis decoder.
#include "FuzzKit.h"

#include "engine/audio/OggDecoder.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::OggDecoder::Decode(std::span<const std::uint8_t>(data, size), "fuzz.ogg");
    return 0;
}
