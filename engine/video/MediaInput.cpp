/*
 * Opens a media container held in memory and creates decoders for its streams. Open() wraps the
 * bytes in a custom FFmpeg I/O context whose Read and Seek callbacks move m_position, then lets
 * libavformat probe the container and its streams. OpenDecoder() works on the result and accepts
 * listed codecs only. Failures come back as null with a text in `error`, and the destructor
 * releases whatever had been set up by then.
 */
#include "engine/video/MediaInput.h"

#include "engine/video/Ffmpeg.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

constexpr int kIoBufferSize = 32 * 1024;
constexpr const char* kContainerWhitelist = "matroska,webm,mov,mp4,m4a,ogg";

// Some container formats can refer to further files. libavformat asks this callback to open them,
// and the refusal keeps reading to the bytes that were passed in.
int RefuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

void QuietLibraryLog() {
    // Decode problems come back as our own messages; libav's own lines would only be noise.
    static std::once_flag once;
    std::call_once(once, [] { ffmpeg::Ff().av_log_set_level(AV_LOG_FATAL); });
}

// Checked before a decoder is looked up, so a codec outside this list is turned down even if the
// installed libavcodec supports it.
constexpr AVCodecID kAllowedCodecs[] = {
    AV_CODEC_ID_VP8,   AV_CODEC_ID_VP9,    AV_CODEC_ID_AV1,      AV_CODEC_ID_H264, AV_CODEC_ID_HEVC,
    AV_CODEC_ID_MPEG4, AV_CODEC_ID_THEORA, AV_CODEC_ID_VORBIS,   AV_CODEC_ID_OPUS, AV_CODEC_ID_AAC,
    AV_CODEC_ID_MP3,   AV_CODEC_ID_FLAC,   AV_CODEC_ID_PCM_S16LE};

} // namespace

// avcodec_free_context wants the address of the pointer so it can null it; here that is just the
// local parameter.
void MediaInput::CodecContextFree::operator()(AVCodecContext* context) const {
    ffmpeg::Ff().avcodec_free_context(&context);
}

bool MediaInput::IsAllowedCodec(int codecId) {
    return std::find(std::begin(kAllowedCodecs), std::end(kAllowedCodecs),
                     static_cast<AVCodecID>(codecId)) != std::end(kAllowedCodecs);
}

MediaInput::CodecContextPtr MediaInput::OpenDecoder(int stream, std::string& error) const {
    // The sign is tested before the cast, since -1 as unsigned would be a huge number.
    if (stream < 0 || static_cast<unsigned>(stream) >= m_format->nb_streams) {
        error = "no such stream";
        return nullptr;
    }
    const AVCodecParameters* parameters = m_format->streams[stream]->codecpar;
    if (!IsAllowedCodec(parameters->codec_id)) {
        error = std::string("codec not accepted: ") +
                ffmpeg::Ff().avcodec_get_name(parameters->codec_id);
        return nullptr;
    }
    const AVCodec* codec = ffmpeg::Ff().avcodec_find_decoder(parameters->codec_id);
    if (codec == nullptr) {
        error =
            std::string("no decoder for ") + ffmpeg::Ff().avcodec_get_name(parameters->codec_id);
        return nullptr;
    }
    CodecContextPtr context(ffmpeg::Ff().avcodec_alloc_context3(codec));
    if (!context) {
        error = "out of memory";
        return nullptr;
    }
    int result = ffmpeg::Ff().avcodec_parameters_to_context(context.get(), parameters);
    if (result >= 0) {
        // One thread keeps decoding free of the frame delay that frame threading adds. The time
        // base tells the decoder the unit of packet timestamps; both must be set before
        // avcodec_open2.
        context->thread_count = 1;
        context->pkt_timebase = m_format->streams[stream]->time_base;
        result = ffmpeg::Ff().avcodec_open2(context.get(), codec, nullptr);
    }
    if (result < 0) {
        error = "decoder refused the stream (" + AvErrorText(result) + ")";
        return nullptr;
    }
    return context;
}

std::string AvErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ffmpeg::Ff().av_strerror(code, text, sizeof text);
    return text;
}

// The format context reads through m_io, so it is closed first. With custom I/O, closing it leaves
// m_io to its owner. The buffer is freed through m_io->buffer because libavformat may have
// replaced the one allocated in Open(), and avio_context_free does not free it.
MediaInput::~MediaInput() {
    if (m_format != nullptr) {
        ffmpeg::Ff().avformat_close_input(&m_format);
    }
    if (m_io != nullptr) {
        ffmpeg::Ff().av_freep(&m_io->buffer);
        ffmpeg::Ff().avio_context_free(&m_io);
    }
}

// Copies what is left, up to `size`: with 100 bytes and the position at 90, a request for 32
// returns 10 and the next one AVERROR_EOF. Seek keeps the position within the data, so the
// subtraction cannot wrap.
int MediaInput::Read(void* user, std::uint8_t* buffer, int size) {
    auto* input = static_cast<MediaInput*>(user);
    const std::size_t available = input->m_bytes->size() - input->m_position;
    const std::size_t count = std::min<std::size_t>(available, static_cast<std::size_t>(size));
    if (count == 0) {
        return AVERROR_EOF;
    }
    std::memcpy(buffer, input->m_bytes->data() + input->m_position, count);
    input->m_position += count;
    return static_cast<int>(count);
}

std::int64_t MediaInput::Seek(void* user, std::int64_t offset, int whence) {
    auto* input = static_cast<MediaInput*>(user);
    const auto size = static_cast<std::int64_t>(input->m_bytes->size());
    whence &= ~AVSEEK_FORCE;
    // A question about the total length, which must not move the position.
    if (whence == AVSEEK_SIZE) {
        return size;
    }
    std::int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<std::int64_t>(input->m_position);
    } else if (whence == SEEK_END) {
        base = size;
    } else if (whence != SEEK_SET) {
        return AVERROR(EINVAL);
    }
    // Limiting the offset first keeps the sum below from overflowing. With 100 bytes, SEEK_END and
    // -10 give 90. A target equal to the size is allowed, and the next read then reports the end.
    if (offset > size || offset < -size) {
        return AVERROR(EINVAL);
    }
    const std::int64_t target = base + offset;
    if (target < 0 || target > size) {
        return AVERROR(EINVAL);
    }
    input->m_position = static_cast<std::size_t>(target);
    return target;
}

std::unique_ptr<MediaInput> MediaInput::Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                             std::string& error) {
    if (!ffmpeg::Load()) {
        error = "video is not available: " + ffmpeg::LoadError();
        return nullptr;
    }
    // Has to follow the successful Load(), because it calls through the function table.
    QuietLibraryLog();
    if (!bytes || bytes->empty()) {
        error = "no bytes";
        return nullptr;
    }
    // The I/O context stores this object's raw address for its callbacks, so the object lives on
    // the heap and must not be moved.
    std::unique_ptr<MediaInput> input(new MediaInput());
    input->m_bytes = std::move(bytes);
    auto* buffer = static_cast<std::uint8_t*>(ffmpeg::Ff().av_malloc(kIoBufferSize));
    input->m_io =
        buffer ? ffmpeg::Ff().avio_alloc_context(buffer, kIoBufferSize, 0, input.get(),
                                                 &MediaInput::Read, nullptr, &MediaInput::Seek)
               : nullptr;
    if (input->m_io == nullptr) {
        // Until the I/O context exists nothing else owns the buffer, so it is freed here; av_free
        // accepts null.
        ffmpeg::Ff().av_free(buffer);
        error = "out of memory";
        return nullptr;
    }
    AVFormatContext* format = ffmpeg::Ff().avformat_alloc_context();
    if (format == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    format->pb = input->m_io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->io_open = &RefuseOpen;
    AVDictionary* options = nullptr;
    ffmpeg::Ff().av_dict_set(&options, "format_whitelist", kContainerWhitelist, 0);
    ffmpeg::Ff().av_dict_set(&options, "protocol_whitelist", "none", 0);
    ffmpeg::Ff().av_dict_set(&options, "max_streams", "16", 0);
    // On failure avformat_open_input frees the context itself.
    const int opened = ffmpeg::Ff().avformat_open_input(&format, nullptr, nullptr, &options);
    ffmpeg::Ff().av_dict_free(&options);
    if (opened < 0) {
        error = "not a supported container (" + AvErrorText(opened) + ")";
        return nullptr;
    }
    // Stored only after the open succeeded, since a failed open has already freed the context and
    // the destructor would free it twice. From here on the destructor closes it, also when reading
    // the stream info fails.
    input->m_format = format;
    const int found = ffmpeg::Ff().avformat_find_stream_info(format, nullptr);
    if (found < 0) {
        error = "unreadable streams (" + AvErrorText(found) + ")";
        return nullptr;
    }
    return input;
}

} // namespace engine
