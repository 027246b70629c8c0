#include "engine/audio/OggDecoder.h"

#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

size_t ReadCallback(void* out, size_t size, size_t count, void* user) {
    auto* stream = static_cast<MemoryStream*>(user);
    if (size == 0) {
        return 0;
    }
    const std::size_t available = stream->bytes.size() - stream->position;
    const std::size_t items = std::min(count, available / size);
    std::memcpy(out, stream->bytes.data() + stream->position, items * size);
    stream->position += items * size;
    return items;
}

int SeekCallback(void* user, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(user);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(stream->position);
    } else if (whence == SEEK_END) {
        base = static_cast<ogg_int64_t>(stream->bytes.size());
    } else if (whence != SEEK_SET) {
        return -1;
    }
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(stream->bytes.size())) {
        return -1;
    }
    stream->position = static_cast<std::size_t>(target);
    return 0;
}

long TellCallback(void* user) {
    return static_cast<long>(static_cast<MemoryStream*>(user)->position);
}

const char* VorbisError(long code) {
    switch (code) {
    case OV_HOLE:
        return "a gap or corrupt page in the stream";
    case OV_EBADLINK:
        return "a broken link in the stream";
    case OV_EREAD:
        return "a read error";
    case OV_ENOTVORBIS:
        return "not Vorbis data";
    case OV_EBADHEADER:
        return "a bad Vorbis header";
    case OV_EVERSION:
        return "an unsupported Vorbis version";
    case OV_EFAULT:
    case OV_EINVAL:
        return "an internal decoder error";
    default:
        return "an unreadable stream";
    }
}

// Owns the decoder state so every exit path clears it.
class VorbisFile {
public:
    ~VorbisFile() {
        if (m_open) {
            ov_clear(&m_file);
        }
    }
    int Open(MemoryStream& stream) {
        const ov_callbacks callbacks{ReadCallback, SeekCallback, nullptr, TellCallback};
        const int result = ov_open_callbacks(&stream, &m_file, nullptr, 0, callbacks);
        m_open = result == 0;
        return result;
    }
    OggVorbis_File* Get() { return &m_file; }

private:
    OggVorbis_File m_file{};
    bool m_open = false;
};

// A whole file ends with a complete page that carries the end-of-stream flag; a cut-off
// download does not, and the decoder alone would pass it as a shorter sound.
bool EndsWithFinalPage(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kHeaderSize = 27;
    constexpr std::uint8_t kEndOfStream = 0x04;
    if (bytes.size() < kHeaderSize) {
        return false;
    }
    for (std::size_t start = bytes.size() - kHeaderSize + 1; start-- > 0;) {
        const std::uint8_t* page = bytes.data() + start;
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) {
            continue;
        }
        const std::size_t segments = page[26];
        if (start + kHeaderSize + segments > bytes.size()) {
            continue;
        }
        std::size_t length = kHeaderSize + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            length += page[kHeaderSize + i];
        }
        return start + length == bytes.size() && (page[5] & kEndOfStream) != 0;
    }
    return false;
}

} // namespace

bool OggDecoder::LooksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<PcmBuffer> OggDecoder::Decode(std::span<const std::uint8_t> bytes,
                                            std::string_view name) {
    auto fail = [&](std::string_view why) -> std::optional<PcmBuffer> {
        Log::ErrorF("Audio: Ogg file '{}' refused: {}", name, why);
        return std::nullopt;
    };
    if (!LooksLikeOgg(bytes)) {
        return fail("no Ogg header");
    }
    if (!EndsWithFinalPage(bytes)) {
        return fail("the stream is cut off (no final page)");
    }
    MemoryStream stream{bytes, 0};
    VorbisFile file;
    if (const int result = file.Open(stream); result != 0) {
        return fail(VorbisError(result));
    }
    const vorbis_info* info = ov_info(file.Get(), -1);
    if (info == nullptr) {
        return fail("no stream information");
    }
    PcmBuffer pcm;
    pcm.channels = info->channels;
    pcm.sampleRate = static_cast<int>(info->rate);
    if (pcm.channels < 1 || pcm.channels > kAudioMaxFileChannels) {
        return fail(fmt::format("unsupported channel count {}", pcm.channels));
    }
    if (info->rate < kAudioMinFileRate || info->rate > kAudioMaxFileRate) {
        return fail(fmt::format("unsupported sample rate {}", info->rate));
    }
    const long long maxFrames = static_cast<long long>(pcm.sampleRate) * kAudioMaxClipSeconds;
    const ogg_int64_t declared = ov_pcm_total(file.Get(), -1);
    if (declared > maxFrames) {
        return fail(fmt::format("longer than {} seconds", kAudioMaxClipSeconds));
    }
    if (declared > 0) {
        pcm.samples.reserve(static_cast<std::size_t>(declared) * pcm.channels);
    }

    int section = 0;
    for (;;) {
        float** channels = nullptr;
        const long frames = ov_read_float(file.Get(), &channels, 4096, &section);
        if (frames == 0) {
            break;
        }
        if (frames < 0) {
            return fail(VorbisError(frames));
        }
        const vorbis_info* now = ov_info(file.Get(), section);
        if (now == nullptr || now->channels != pcm.channels || now->rate != pcm.sampleRate) {
            return fail("chained streams with different formats");
        }
        if (pcm.FrameCount() + frames > maxFrames) {
            return fail(fmt::format("longer than {} seconds", kAudioMaxClipSeconds));
        }
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < pcm.channels; ++c) {
                const float value = channels[c][i];
                pcm.samples.push_back(std::isfinite(value) ? value : 0.0f);
            }
        }
    }
    // A damaged page can end decoding early without an error; the granule count at the end of
    // the stream says how long it really is.
    if (declared >= 0 && pcm.FrameCount() != declared) {
        return fail(fmt::format("damaged stream: decoded {} of {} frames", pcm.FrameCount(),
                                static_cast<long long>(declared)));
    }
    if (pcm.FrameCount() == 0) {
        return fail("no samples");
    }
    return pcm;
}

} // namespace engine
