// Feeds bytes to the WAV decoder.
#include "FuzzKit.h"

#include "engine/audio/WavDecoder.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The decoded result is dropped, so only a crash, hang or sanitizer report fails an input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::WavDecoder::Decode(std::span<const std::uint8_t>(data, size), "fuzz.wav");
    return 0;
}
