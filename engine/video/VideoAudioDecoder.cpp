/*
 * Turns the audio stream of a clip into one vector of samples. Decode opens its own input over the
 * clip's bytes, so its read position is separate from any video decoder's, then checks the format
 * and builds a resampler. Packets of the audio stream go through the codec, and the frames that
 * come out are resampled and appended at once. At the end of the file the codec is flushed first
 * and the resampler second. A failure on the way discards what was decoded so far.
 */
#include "engine/video/VideoAudioDecoder.h"

#include "engine/audio/AudioFormat.h"
#include "engine/video/MediaInput.h"
#include "engine/video/VideoClip.h"

#include "engine/video/Ffmpeg.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

namespace engine {
namespace {

// Counted over the whole track and not reset by good packets: 16 are tolerated, the 17th fails the
// decode.
constexpr int kMaxBadPackets = 16;

struct SwrFree {
    void operator()(SwrContext* context) const { ffmpeg::Ff().swr_free(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { ffmpeg::Ff().av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { ffmpeg::Ff().av_packet_free(&packet); }
};

// Borrows the codec context and the resampler, so both must outlive it. Samples pile up across
// Feed calls, and Finish must come before TakeSamples or the tail is missing.
class TrackDecoder {
public:
    TrackDecoder(AVCodecContext* codec, SwrContext* resampler)
        : m_codec(codec), m_resampler(resampler) {}

    bool Feed(const AVPacket* packet, std::string& error) {
        const int sent = ffmpeg::Ff().avcodec_send_packet(m_codec, packet);
        if (sent < 0 && sent != AVERROR_EOF) {
            // A damaged packet costs its samples; a stream of them means a broken file.
            if (++m_badPackets > kMaxBadPackets) {
                error = "too many damaged audio packets (" + AvErrorText(sent) + ")";
                return false;
            }
            return true;
        }
        // Emptying the codec after each accepted packet leaves it ready to take the next one.
        return Drain(error);
    }

    bool Finish(std::string& error) {
        // The null packet makes the codec release the frames it holds back. They still pass
        // through the resampler, so its own tail can be fetched only afterwards, with null input.
        if (!Feed(nullptr, error)) {
            return false;
        }
        return Convert(nullptr, 0, error);
    }

    std::vector<float> TakeSamples() { return std::move(m_samples); }

private:
    bool Drain(std::string& error) {
        for (;;) {
            const int received = ffmpeg::Ff().avcodec_receive_frame(m_codec, m_frame.get());
            // Both are normal ends: the codec wants another packet, or it has been flushed
            // completely.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return true;
            }
            if (received < 0) {
                error = "audio decoding failed (" + AvErrorText(received) + ")";
                return false;
            }
            // The sample planes belong to the frame, so the conversion must finish before the
            // unref, which also runs when it failed.
            const bool ok = Convert(const_cast<const std::uint8_t**>(m_frame->extended_data),
                                    m_frame->nb_samples, error);
            ffmpeg::Ff().av_frame_unref(m_frame.get());
            if (!ok) {
                return false;
            }
        }
    }

    bool Convert(const std::uint8_t** input, int inputFrames, std::string& error) {
        // An upper bound on the output, counting samples the resampler still buffers. The vector
        // grows to it and is cut back to the real count: from 2000 floats with a capacity of 500
        // frames it becomes 3000, and 480 converted frames leave 2960.
        const int capacity = ffmpeg::Ff().swr_get_out_samples(m_resampler, inputFrames);
        if (capacity < 0) {
            error = "audio conversion failed";
            return false;
        }
        const std::size_t start = m_samples.size();
        // Two floats make one stereo frame, hence the halving. The limit is tested against the
        // upper bound, before memory is taken.
        if (start / 2 + static_cast<std::size_t>(capacity) > kMaxFrames) {
            error = fmt::format("audio longer than {} seconds", kAudioMaxClipSeconds);
            return false;
        }
        m_samples.resize(start + static_cast<std::size_t>(capacity) * 2);
        auto* output = reinterpret_cast<std::uint8_t*>(m_samples.data() + start);
        const int converted =
            ffmpeg::Ff().swr_convert(m_resampler, &output, capacity, input, inputFrames);
        if (converted < 0) {
            error = "audio conversion failed (" + AvErrorText(converted) + ")";
            return false;
        }
        m_samples.resize(start + static_cast<std::size_t>(converted) * 2);
        // NaN or infinity from a damaged stream becomes silence; earlier samples were already
        // checked.
        for (std::size_t i = start; i < m_samples.size(); ++i) {
            if (!std::isfinite(m_samples[i])) {
                m_samples[i] = 0.0f;
            }
        }
        return true;
    }

    static constexpr std::size_t kMaxFrames =
        static_cast<std::size_t>(kAudioSampleRate) * kAudioMaxClipSeconds;

    AVCodecContext* m_codec;
    SwrContext* m_resampler;
    std::unique_ptr<AVFrame, FrameFree> m_frame{ffmpeg::Ff().av_frame_alloc()};
    std::vector<float> m_samples;
    int m_badPackets = 0;
};

std::unique_ptr<SwrContext, SwrFree> MakeResampler(const AVCodecContext* codec,
                                                   std::string& error) {
    AVChannelLayout input{};
    // The stream gives only a channel count here, so the usual layout for that count is assumed,
    // such as stereo for 2.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        ffmpeg::Ff().av_channel_layout_default(&input, codec->ch_layout.nb_channels);
    } else if (ffmpeg::Ff().av_channel_layout_copy(&input, &codec->ch_layout) < 0) {
        error = "unusable channel layout";
        return nullptr;
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* raw = nullptr;
    int result =
        ffmpeg::Ff().swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_FLT, kAudioSampleRate, &input,
                                         codec->sample_fmt, codec->sample_rate, 0, nullptr);
    ffmpeg::Ff().av_channel_layout_uninit(&input);
    // Owned before the result is looked at, so a failed setup frees it too.
    std::unique_ptr<SwrContext, SwrFree> resampler(raw);
    if (result >= 0) {
        result = ffmpeg::Ff().swr_init(resampler.get());
    }
    if (result < 0) {
        error = "audio conversion refused the format (" + AvErrorText(result) + ")";
        return nullptr;
    }
    return resampler;
}

} // namespace

std::optional<std::vector<float>> VideoAudioDecoder::Decode(const VideoClip& clip,
                                                            std::string& error) {
    std::unique_ptr<MediaInput> input = MediaInput::Open(clip.Bytes(), error);
    if (!input) {
        return std::nullopt;
    }
    MediaInput::CodecContextPtr codec = input->OpenDecoder(clip.AudioStream(), error);
    if (!codec) {
        return std::nullopt;
    }
    const int channels = codec->ch_layout.nb_channels;
    if (channels < 1 || channels > kAudioMaxFileChannels ||
        codec->sample_rate < kAudioMinFileRate || codec->sample_rate > kAudioMaxFileRate) {
        error = fmt::format("audio track of {} channels at {} Hz not accepted", channels,
                            codec->sample_rate);
        return std::nullopt;
    }
    std::unique_ptr<SwrContext, SwrFree> resampler = MakeResampler(codec.get(), error);
    std::unique_ptr<AVPacket, PacketFree> packet(ffmpeg::Ff().av_packet_alloc());
    if (!resampler || !packet) {
        return std::nullopt;
    }
    TrackDecoder decoder(codec.get(), resampler.get());
    int read = 0;
    while ((read = ffmpeg::Ff().av_read_frame(input->Format(), packet.get())) >= 0) {
        const bool ours = packet->stream_index == clip.AudioStream();
        const bool ok = !ours || decoder.Feed(packet.get(), error);
        // The packet is reused, so its data is released on each pass, before a failure can return.
        ffmpeg::Ff().av_packet_unref(packet.get());
        if (!ok) {
            return std::nullopt;
        }
    }
    // The loop stops on any negative code, and only end of file means the whole track was read.
    if (read != AVERROR_EOF) {
        error = "damaged container (" + AvErrorText(read) + ")";
        return std::nullopt;
    }
    if (!decoder.Finish(error)) {
        return std::nullopt;
    }
    return decoder.TakeSamples();
}

} // namespace engine
