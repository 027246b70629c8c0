#include "engine/audio/OggDecoder.h"

#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kPageHeaderSize = 27;
// A chained file of more links than this is refused rather than opened link by link.
constexpr std::size_t kMaxLinks = 256;

std::size_t PageLength(std::span<const std::uint8_t> bytes, std::size_t start);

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
    constexpr std::uint8_t kEndOfStream = 0x04;
    if (bytes.size() < kPageHeaderSize) {
        return false;
    }
    for (std::size_t start = bytes.size() - kPageHeaderSize + 1; start-- > 0;) {
        const std::size_t length = PageLength(bytes, start);
        if (length != 0) {
            return start + length == bytes.size() && (bytes[start + 5] & kEndOfStream) != 0;
        }
    }
    return false;
}

// The whole page at `start` (header and body), or 0 when none starts there.
std::size_t PageLength(std::span<const std::uint8_t> bytes, std::size_t start) {
    if (start > bytes.size() || bytes.size() - start < kPageHeaderSize) {
        return 0;
    }
    const std::uint8_t* page = bytes.data() + start;
    if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) {
        return 0;
    }
    const std::size_t segments = page[26];
    if (bytes.size() - start < kPageHeaderSize + segments) {
        return 0;
    }
    std::size_t length = kPageHeaderSize + segments;
    for (std::size_t i = 0; i < segments; ++i) {
        length += page[kPageHeaderSize + i];
    }
    return bytes.size() - start >= length ? length : 0;
}

// Splits a chained file into its links: each starts with its beginning-of-stream pages. Bytes
// that are no page stay inside the link around them; the decoder skips them as a hole.
bool SplitLinks(std::span<const std::uint8_t> bytes,
                std::vector<std::span<const std::uint8_t>>& links) {
    constexpr std::uint8_t kBeginningOfStream = 0x02;
    std::size_t linkStart = 0;
    bool inHeaders = true;
    std::size_t position = 0;
    while (position < bytes.size()) {
        const std::size_t length = PageLength(bytes, position);
        if (length == 0) {
            ++position;
            continue;
        }
        const bool first = (bytes[position + 5] & kBeginningOfStream) != 0;
        if (first && !inHeaders) {
            if (links.size() + 1 >= kMaxLinks) {
                return false;
            }
            links.push_back(bytes.subspan(linkStart, position - linkStart));
            linkStart = position;
        }
        inHeaders = first;
        position += length;
    }
    links.push_back(bytes.subspan(linkStart));
    return true;
}

// Vorbis orders channels L, C, R, ... (its own channel mapping); WAV, and so the rest of the
// engine, orders them L, R, C, LFE, back, side. Entry [n][i] is the Vorbis channel that goes to
// place i of n channels; files with more than eight channels have no defined order.
constexpr std::array<std::array<int, 8>, 9> kWavOrderFromVorbis{{
    {0, 1, 2, 3, 4, 5, 6, 7},
    {0, 1, 2, 3, 4, 5, 6, 7},
    {0, 1, 2, 3, 4, 5, 6, 7},
    {0, 2, 1, 3, 4, 5, 6, 7},
    {0, 1, 2, 3, 4, 5, 6, 7},
    {0, 2, 1, 3, 4, 5, 6, 7},
    {0, 2, 1, 5, 3, 4, 6, 7},
    {0, 2, 1, 6, 5, 3, 4, 7},
    {0, 2, 1, 7, 5, 6, 3, 4},
}};

struct Format {
    int channels = 0;
    long rate = 0;
};

// Decodes one link onto the end of `pcm`; answers why it failed, or nothing. One link at a
// time, because libvorbisfile's own search for the links of a chained file loses memory when
// a later link is damaged.
std::optional<std::string> DecodeLink(std::span<const std::uint8_t> bytes, Format& format,
                                      PcmBuffer& pcm) {
    MemoryStream stream{bytes, 0};
    VorbisFile file;
    if (const int result = file.Open(stream); result != 0) {
        return VorbisError(result);
    }
    const vorbis_info* info = ov_info(file.Get(), -1);
    if (info == nullptr) {
        return "no stream information";
    }
    if (format.channels == 0) {
        if (info->channels < 1 || info->channels > kAudioMaxFileChannels) {
            return fmt::format("unsupported channel count {}", info->channels);
        }
        if (info->rate < kAudioMinFileRate || info->rate > kAudioMaxFileRate) {
            return fmt::format("unsupported sample rate {}", info->rate);
        }
        format = {info->channels, info->rate};
        pcm.channels = info->channels;
        pcm.sampleRate = static_cast<int>(info->rate);
    }
    const long long maxFrames = static_cast<long long>(pcm.sampleRate) * kAudioMaxClipSeconds;
    const ogg_int64_t declared = ov_pcm_total(file.Get(), -1);
    if (declared > maxFrames - pcm.FrameCount()) {
        return fmt::format("longer than {} seconds", kAudioMaxClipSeconds);
    }
    const long long start = pcm.FrameCount();
    if (declared > 0) {
        pcm.samples.reserve(pcm.samples.size() + static_cast<std::size_t>(declared) * pcm.channels);
    }
    const std::array<int, 8>& order = kWavOrderFromVorbis[static_cast<std::size_t>(pcm.channels)];
    int section = 0;
    for (;;) {
        float** channels = nullptr;
        const long frames = ov_read_float(file.Get(), &channels, 4096, &section);
        if (frames == 0) {
            break;
        }
        if (frames < 0) {
            return VorbisError(frames);
        }
        const vorbis_info* now = ov_info(file.Get(), section);
        if (now == nullptr || now->channels != format.channels || now->rate != format.rate) {
            return "chained streams with different formats";
        }
        if (pcm.FrameCount() + frames > maxFrames) {
            return fmt::format("longer than {} seconds", kAudioMaxClipSeconds);
        }
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < pcm.channels; ++c) {
                const float value = channels[order[static_cast<std::size_t>(c)]][i];
                pcm.samples.push_back(std::isfinite(value) ? value : 0.0f);
            }
        }
    }
    // A damaged page can end decoding early without an error; the granule count at the end of
    // the stream says how long it really is.
    const long long decoded = pcm.FrameCount() - start;
    if (declared >= 0 && decoded != declared) {
        return fmt::format("damaged stream: decoded {} of {} frames", decoded,
                           static_cast<long long>(declared));
    }
    return std::nullopt;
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
    std::vector<std::span<const std::uint8_t>> links;
    if (!SplitLinks(bytes, links)) {
        return fail(fmt::format("more than {} chained streams", kMaxLinks));
    }
    PcmBuffer pcm;
    Format format;
    for (std::span<const std::uint8_t> link : links) {
        if (const std::optional<std::string> why = DecodeLink(link, format, pcm)) {
            return fail(*why);
        }
    }
    if (pcm.FrameCount() == 0) {
        return fail("no samples");
    }
    return pcm;
}

} // namespace engine
