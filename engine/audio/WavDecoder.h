#pragma once

#include "engine/audio/PcmBuffer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

// A strict RIFF/WAVE reader: PCM 8/16/24/32-bit, IEEE float 32/64-bit, plain or extensible
// headers. Any size that does not add up is an error rather than a guess.
class WavDecoder {
public:
    static bool LooksLikeWav(std::span<const std::uint8_t> bytes);
    // Logs the reason and answers nothing on bad bytes; `name` is for the message.
    static std::optional<PcmBuffer> Decode(std::span<const std::uint8_t> bytes,
                                           std::string_view name);
};

} // namespace engine
