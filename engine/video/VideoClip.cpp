/*
 * Loads a video file into memory and indexes it, so that frame numbers can be mapped to time
 * stamps without decoding a picture. LoadClip reads the bytes for the asset registry and FromBytes
 * builds the clip, which is handed out only if Index accepts it. Index picks the streams, checks
 * size and rate, and collects the stamp of each video packet. The audio track is separate: it is
 * decoded on demand under its own mutex, then wrapped in an AudioClip.
 */
#include "engine/video/VideoClip.h"

#include "engine/core/AssetSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/video/MediaInput.h"
#include "engine/video/VideoAudioDecoder.h"

#include "engine/video/Ffmpeg.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(VideoClip)

namespace {

double RateOf(AVRational rate) {
    // An unknown rate such as 0/0 becomes 0.0 instead of a division by zero; 30000/1001 gives
    // about 29.97.
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
}

struct PacketFree {
    void operator()(AVPacket* packet) const { ffmpeg::Ff().av_packet_free(&packet); }
};

std::shared_ptr<Asset> LoadClip(const AssetSource& source, std::string_view name,
                                std::string& error) {
    const std::string label = source.Label() + ":" + std::string(name);
    std::optional<std::vector<std::uint8_t>> bytes = source.Read(name);
    if (!bytes) {
        error = "video clip '" + label + "' not found";
        Log::ErrorF("Video: clip '{}' not found", label);
        return nullptr;
    }
    std::shared_ptr<VideoClip> clip = VideoClip::FromBytes(std::move(*bytes), label);
    // FromBytes has already logged the detailed reason, so only the caller's error is set here.
    if (!clip) {
        error = "video clip '" + label + "' is not playable";
    }
    return clip;
}

// Exists for its initializer, which registers the loader during static initialization.
const bool kLoaderRegistered = Assets::RegisterLoader(VideoClip::StaticType(), LoadClip);

} // namespace

std::shared_ptr<VideoClip> VideoClip::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    auto clip = std::make_shared<VideoClip>();
    clip->SetName(std::move(name));
    clip->m_bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    std::string error;
    if (!clip->Index(error)) {
        Log::ErrorF("Video: '{}' refused: {}", clip->Name(), error);
        return nullptr;
    }
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::Load(const AssetSource& source, std::string_view name) {
    return Assets::Load<VideoClip>(source, name);
}

// Expects a freshly made clip with m_bytes set. It fills fields as it goes, so after a failure the
// clip is half filled and must be dropped, as FromBytes does.
bool VideoClip::Index(std::string& error) {
    std::unique_ptr<MediaInput> input = MediaInput::Open(m_bytes, error);
    if (!input) {
        return false;
    }
    AVFormatContext* format = input->Format();
    m_videoStream =
        ffmpeg::Ff().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_videoStream < 0) {
        error = "no video stream";
        return false;
    }
    const AVStream* stream = format->streams[m_videoStream];
    if (!MediaInput::IsAllowedCodec(stream->codecpar->codec_id)) {
        error = std::string("video codec not accepted: ") +
                ffmpeg::Ff().avcodec_get_name(stream->codecpar->codec_id);
        return false;
    }
    m_width = stream->codecpar->width;
    m_height = stream->codecpar->height;
    if (m_width < 1 || m_height < 1 || m_width > kMaxDimension || m_height > kMaxDimension) {
        error = fmt::format("picture size {}x{} out of range", m_width, m_height);
        return false;
    }
    m_frameRate = RateOf(stream->avg_frame_rate);
    if (m_frameRate <= 0.0) {
        m_frameRate = RateOf(stream->r_frame_rate);
    }
    // Length and CoversDeclaredDuration divide by this rate, so zero must not get through.
    if (!(m_frameRate > 0.0 && m_frameRate <= kMaxFrameRate)) {
        error = fmt::format("frame rate {} out of range", m_frameRate);
        return false;
    }
    const int audio =
        ffmpeg::Ff().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, m_videoStream, nullptr, 0);
    // A missing or unaccepted audio track does not refuse the clip; m_audioStream stays -1 and the
    // video plays without sound.
    if (audio >= 0 && MediaInput::IsAllowedCodec(format->streams[audio]->codecpar->codec_id)) {
        m_audioStream = audio;
    }

    std::unique_ptr<AVPacket, PacketFree> packet(ffmpeg::Ff().av_packet_alloc());
    if (!packet) {
        error = "out of memory";
        return false;
    }
    int result = 0;
    while ((result = ffmpeg::Ff().av_read_frame(format, packet.get())) >= 0) {
        const bool ours = packet->stream_index == m_videoStream;
        // Copied out before the unref, which resets the packet.
        const std::int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        ffmpeg::Ff().av_packet_unref(packet.get());
        if (!ours) {
            continue;
        }
        if (pts == AV_NOPTS_VALUE) {
            error = "a video frame without a time stamp";
            return false;
        }
        if (static_cast<long long>(m_framePts.size()) >= kMaxFrames) {
            error = fmt::format("more than {} frames", kMaxFrames);
            return false;
        }
        m_framePts.push_back(pts);
    }
    if (result != AVERROR_EOF) {
        error = "damaged container (" + AvErrorText(result) + ")";
        return false;
    }
    // Packets come in decoding order, so stamps may arrive as 0, 3, 1, 2. FrameAtPts searches by
    // bisection and needs them rising; equal stamps merge into one frame number.
    std::sort(m_framePts.begin(), m_framePts.end());
    m_framePts.erase(std::unique(m_framePts.begin(), m_framePts.end()), m_framePts.end());
    if (m_framePts.empty()) {
        error = "no video frames";
        return false;
    }
    return CoversDeclaredDuration(format, error);
}

bool VideoClip::CoversDeclaredDuration(const AVFormatContext* format, std::string& error) const {
    // A damaged or cut-off file can end the demuxer early without an error; the container's
    // declared duration shows it. Some slack allows a soundtrack that outlasts the pictures.
    if (format->duration == AV_NOPTS_VALUE || format->duration <= 0) {
        return true;
    }
    const double declared = static_cast<double>(format->duration) / AV_TIME_BASE;
    const AVRational timeBase = format->streams[m_videoStream]->time_base;
    // The last stamp only marks where the last frame begins, so one frame's time is added: 50
    // frames at 25 per second span 1.96 s between stamps and cover 2 s.
    const double covered =
        static_cast<double>(m_framePts.back() - m_framePts.front()) * av_q2d(timeBase) +
        1.0 / m_frameRate;
    // The slack is a tenth of the declared length but at least one second. For 60 s declared it is
    // 6 s, so 55 s covered passes and 53 s is refused.
    if (covered + std::max(1.0, 0.1 * declared) < declared) {
        error = fmt::format("damaged or cut short: frames cover {:.2f} s of {:.2f} s", covered,
                            declared);
        return false;
    }
    return true;
}

double VideoClip::Length() const {
    return static_cast<double>(FrameCount()) / m_frameRate;
}

long long VideoClip::FrameAtPts(std::int64_t pts) const {
    // Finds the first stamp after `pts` and steps back one. With stamps 0, 40, 80, a `pts` of 79
    // gives frame 1, 80 or later gives 2, and -5 gives 0.
    const auto after = std::upper_bound(m_framePts.begin(), m_framePts.end(), pts);
    return after == m_framePts.begin() ? 0 : (after - m_framePts.begin()) - 1;
}

void VideoClip::DecodeAudioTrack() const {
    // Held for the whole decode, so a second caller waits here and then finds the work done.
    std::lock_guard lock(m_audioMutex);
    if (m_audioDecoded) {
        return;
    }
    // Set before the attempt, so a failed decode is not repeated.
    m_audioDecoded = true;
    if (!HasAudio()) {
        m_audioError = "the clip has no audio track";
        return;
    }
    std::optional<std::vector<float>> samples = VideoAudioDecoder::Decode(*this, m_audioError);
    if (samples) {
        m_audioSamples = std::move(*samples);
    }
}

std::shared_ptr<AudioClip> VideoClip::AudioTrack(std::string* error) const {
    // Must come before the lock below, because it takes the same non-recursive mutex.
    DecodeAudioTrack();
    std::lock_guard lock(m_audioMutex);
    // The clip object is made here, on the main thread, from the samples decoded anywhere.
    if (!m_audio && m_audioError.empty()) {
        // The samples move into the clip, and later calls return this same object.
        m_audio = std::make_shared<AudioClip>(Name() + "#audio", std::move(m_audioSamples));
        m_audioSamples = {};
    }
    if (error != nullptr) {
        *error = m_audioError;
    }
    return m_audio;
}

} // namespace engine
