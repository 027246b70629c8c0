/*
 * Reads a WAV file from memory into interleaved floats, refusing it with a logged reason when a
 * size or field does not fit. Decode bounds the RIFF body, walks its chunks, hands the format
 * chunk to ParseFormat and remembers where the data chunk lies. Only after the walk does it
 * convert, calling ReadSample once per sample. ParseFormat's checks are what let Decode divide by
 * the block size and step through the data without further bounds checks.
 */
#include "engine/audio/WavDecoder.h"

#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

struct WavFormat {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool ParseFormat(std::span<const std::uint8_t> chunk, WavFormat& format, std::string& error) {
    if (chunk.size() < 16) {
        error = "format chunk shorter than 16 bytes";
        return false;
    }
    const std::uint8_t* p = chunk.data();
    format.tag = ReadU16(p);
    format.channels = ReadU16(p + 2);
    // The clamp keeps a huge rate positive in an int: 0xFFFFFFFF becomes 1073741824, not -1.
    format.sampleRate = static_cast<int>(std::min<std::uint32_t>(ReadU32(p + 4), 1u << 30));
    format.blockAlign = ReadU16(p + 12);
    format.bits = ReadU16(p + 14);
    // The extension starts with its own length at byte 16 and needs 22 bytes after it, so 16 + 2 +
    // 22 = 40. The GUID follows the valid bits (2 bytes) and the channel mask (4 bytes), at byte
    // 24.
    if (format.tag == kFormatExtensible) {
        // The real format is the first two bytes of the sub-format GUID.
        if (chunk.size() < 40 || ReadU16(p + 16) < 22) {
            error = "extensible format chunk too short";
            return false;
        }
        format.tag = ReadU16(p + 24);
    }
    if (format.tag != kFormatPcm && format.tag != kFormatFloat) {
        error = fmt::format("unsupported sample format {}", format.tag);
        return false;
    }
    if (format.channels < 1 || format.channels > kAudioMaxFileChannels) {
        error = fmt::format("unsupported channel count {}", format.channels);
        return false;
    }
    if (format.sampleRate < kAudioMinFileRate || format.sampleRate > kAudioMaxFileRate) {
        error = fmt::format("unsupported sample rate {}", format.sampleRate);
        return false;
    }
    const bool pcmBits = format.tag == kFormatPcm && (format.bits == 8 || format.bits == 16 ||
                                                      format.bits == 24 || format.bits == 32);
    const bool floatBits = format.tag == kFormatFloat && (format.bits == 32 || format.bits == 64);
    if (!pcmBits && !floatBits) {
        error = fmt::format("unsupported bits per sample {}", format.bits);
        return false;
    }
    // 16-bit stereo must state 2 * 16 / 8 = 4 bytes. Since at least one channel of 8 bits has
    // passed by here, an accepted block size is never 0.
    if (format.blockAlign != format.channels * format.bits / 8) {
        error = fmt::format("block size {} does not match {} channels of {} bits",
                            format.blockAlign, format.channels, format.bits);
        return false;
    }
    return true;
}

// `p` needs format.bits / 8 readable bytes at any alignment, which is why floats are copied out
// with memcpy. NaN and infinity become silence so they cannot spread through later sums.
float ReadSample(const std::uint8_t* p, const WavFormat& format) {
    if (format.tag == kFormatFloat) {
        if (format.bits == 32) {
            float value;
            std::memcpy(&value, p, sizeof value);
            return std::isfinite(value) ? value : 0.0f;
        }
        double value;
        std::memcpy(&value, p, sizeof value);
        return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
    }
    switch (format.bits) {
    case 8:
        // 8-bit WAV is unsigned with silence at 128: 0 gives -1 and 255 gives 127 / 128.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<std::int16_t>(ReadU16(p)) / 32768.0f;
    case 24: {
        // Place the three bytes at the top of a 32-bit word so the shift extends the sign.
        const std::int32_t value =
            static_cast<std::int32_t>((static_cast<std::uint32_t>(p[0]) << 8) |
                                      (static_cast<std::uint32_t>(p[1]) << 16) |
                                      (static_cast<std::uint32_t>(p[2]) << 24)) >>
            8;
        // Bytes 00 00 80 arrive here as -8388608 and give -1; FF FF 7F arrives as 8388607, just
        // under 1.
        return static_cast<float>(value) / 8388608.0f;
    }
    default:
        return static_cast<float>(static_cast<std::int32_t>(ReadU32(p)) / 2147483648.0);
    }
}

} // namespace

bool WavDecoder::LooksLikeWav(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

std::optional<PcmBuffer> WavDecoder::Decode(std::span<const std::uint8_t> bytes,
                                            std::string_view name) {
    auto fail = [&](std::string_view why) -> std::optional<PcmBuffer> {
        Log::ErrorF("Audio: WAV file '{}' refused: {}", name, why);
        return std::nullopt;
    };
    if (!LooksLikeWav(bytes)) {
        return fail("no RIFF/WAVE header");
    }
    // The stated size leaves out the first 8 bytes of the file but counts the 4 of "WAVE": a
    // 44-byte file states 36, and 32 bytes of chunks remain. 64 bits keep riffSize + 8 from
    // wrapping near 4 GiB.
    const std::uint64_t riffSize = ReadU32(bytes.data() + 4);
    if (riffSize < 4 || riffSize + 8 > bytes.size()) {
        return fail("RIFF size does not match the file size");
    }
    // Bytes after the RIFF chunk (some tools append tags) are not part of the sound.
    const std::span<const std::uint8_t> riff = bytes.subspan(12, riffSize - 4);

    WavFormat format;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::string error;
    std::size_t offset = 0;
    // A pad byte missing at the end leaves offset one past the size; the loop then stops before
    // the subtraction below could wrap.
    while (offset + 8 <= riff.size()) {
        const std::uint8_t* header = riff.data() + offset;
        const std::uint64_t size = ReadU32(header + 4);
        offset += 8;
        if (size > riff.size() - offset) {
            return fail("a chunk runs past the end of the file");
        }
        const std::span<const std::uint8_t> chunk = riff.subspan(offset, size);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (haveFormat) {
                return fail("two format chunks");
            }
            if (!ParseFormat(chunk, format, error)) {
                return fail(error);
            }
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) {
                return fail("data chunk before the format chunk");
            }
            if (haveData) {
                return fail("two data chunks");
            }
            // Only a view is kept, so a bad chunk after the data still refuses the file before the
            // samples are allocated.
            data = chunk;
            haveData = true;
        }
        // Chunks are padded to an even size; a missing final pad byte is tolerated.
        offset += static_cast<std::size_t>(size + (size & 1));
    }
    if (!haveFormat || !haveData) {
        return fail("missing format or data chunk");
    }
    if (data.size() % static_cast<std::size_t>(format.blockAlign) != 0) {
        return fail("data size is not a whole number of sample frames");
    }
    const std::size_t frames = data.size() / static_cast<std::size_t>(format.blockAlign);
    // Checked before the resize below, so the clip limit also bounds the allocation.
    if (frames > static_cast<std::size_t>(format.sampleRate) * kAudioMaxClipSeconds) {
        return fail(fmt::format("longer than {} seconds", kAudioMaxClipSeconds));
    }

    PcmBuffer pcm;
    pcm.channels = format.channels;
    pcm.sampleRate = format.sampleRate;
    pcm.samples.resize(frames * static_cast<std::size_t>(format.channels));
    const int bytesPerSample = format.bits / 8;
    const std::uint8_t* p = data.data();
    // frames * channels * bytesPerSample equals data.size(), so `p` stops right at the end of the
    // data. An empty data chunk passes the checks above and gives a buffer without samples.
    for (float& sample : pcm.samples) {
        sample = ReadSample(p, format);
        p += bytesPerSample;
    }
    return pcm;
}

} // namespace engine
