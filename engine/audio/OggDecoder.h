#pragma once

#include "engine/audio/PcmBuffer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

// Ogg Vorbis through libvorbisfile, read straight from memory, with channels in WAV order
// (L, R, C, LFE, ...). Holes in the stream, chained streams that change rate or channels, and
// over-long files are refused.
class OggDecoder {
public:
    static bool LooksLikeOgg(std::span<const std::uint8_t> bytes);
    static std::optional<PcmBuffer> Decode(std::span<const std::uint8_t> bytes,
                                           std::string_view name);
};

} // namespace engine
