#include "engine/video/VideoDecoder.h"

#include "engine/video/Ffmpeg.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kMaxBadPackets = 16;

// How a frame's YUV samples turn into RGB: the matrix (an AVColorSpace) and whether the
// samples use the full 0..255 range rather than 16..235.
struct ColourSetup {
    int space = AVCOL_SPC_UNSPECIFIED;
    bool fullRange = false;
};

ColourSetup ColourSetupOf(const AVFrame& frame) {
    ColourSetup setup;
    setup.space = frame.colorspace;
    if (setup.space == AVCOL_SPC_UNSPECIFIED) {
        // Untagged video is BT.709 when it is HD and BT.601 otherwise, as players take it.
        setup.space =
            frame.width >= 1280 || frame.height > 576 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    }
    switch (static_cast<AVPixelFormat>(frame.format)) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P:
        setup.fullRange = true;
        break;
    default:
        setup.fullRange = frame.color_range == AVCOL_RANGE_JPEG;
        break;
    }
    return setup;
}
// Closer than this, decoding on is cheaper than going back to a keyframe.
constexpr long long kDecodeOnDistance = 8;

} // namespace

VideoDecoder::VideoDecoder(std::shared_ptr<const VideoClip> clip) : m_clip(std::move(clip)) {
    if (!m_clip) {
        Fail("no clip");
        return;
    }
    std::string error;
    m_input = MediaInput::Open(m_clip->Bytes(), error);
    if (m_input) {
        m_codec = m_input->OpenDecoder(m_clip->VideoStream(), error);
    }
    if (m_codec) {
        m_frame = ffmpeg::Ff().av_frame_alloc();
        m_received = ffmpeg::Ff().av_frame_alloc();
        m_packet = ffmpeg::Ff().av_packet_alloc();
    }
    if (!m_codec || m_frame == nullptr || m_received == nullptr || m_packet == nullptr) {
        m_codec.reset();
        Fail(error.empty() ? "out of memory" : error);
    }
}

VideoDecoder::~VideoDecoder() {
    if (!m_input) {
        return; // nothing of the media libraries was made (they may not even be loaded)
    }
    ffmpeg::Ff().sws_freeContext(m_scaler);
    ffmpeg::Ff().av_frame_free(&m_frame);
    ffmpeg::Ff().av_frame_free(&m_received);
    ffmpeg::Ff().av_packet_free(&m_packet);
}

bool VideoDecoder::Fail(std::string message) {
    if (m_error.empty()) {
        m_error = std::move(message);
    }
    return false;
}

bool VideoDecoder::Advance() {
    if (!IsOpen() || Failed()) {
        return false;
    }
    for (;;) {
        bool gotFrame = false;
        if (!ReceiveFrame(gotFrame)) {
            return false;
        }
        if (gotFrame) {
            return true;
        }
        if (m_codecDone || !SendNextPacket()) {
            return false;
        }
    }
}

bool VideoDecoder::ReceiveFrame(bool& gotFrame) {
    const int received = ffmpeg::Ff().avcodec_receive_frame(m_codec.get(), m_received);
    if (received == AVERROR(EAGAIN)) {
        return true;
    }
    if (received == AVERROR_EOF) {
        m_codecDone = true;
        return true;
    }
    if (received < 0) {
        return Fail("video decoding failed (" + AvErrorText(received) + ")");
    }
    ffmpeg::Ff().av_frame_unref(m_frame);
    ffmpeg::Ff().av_frame_move_ref(m_frame, m_received);
    const std::int64_t pts = m_frame->best_effort_timestamp;
    const long long index = pts != AV_NOPTS_VALUE ? m_clip->FrameAtPts(pts) : m_current + 1;
    m_current = std::min(index, m_clip->FrameCount() - 1);
    m_hasFrame = true;
    gotFrame = true;
    return true;
}

bool VideoDecoder::SendNextPacket() {
    for (;;) {
        const int read = ffmpeg::Ff().av_read_frame(m_input->Format(), m_packet);
        if (read == AVERROR_EOF) {
            // Let the decoder hand out the frames it still holds.
            ffmpeg::Ff().avcodec_send_packet(m_codec.get(), nullptr);
            m_demuxerDone = true;
            return true;
        }
        if (read < 0) {
            return Fail("damaged container (" + AvErrorText(read) + ")");
        }
        if (m_packet->stream_index != m_clip->VideoStream()) {
            ffmpeg::Ff().av_packet_unref(m_packet);
            continue;
        }
        const int sent = ffmpeg::Ff().avcodec_send_packet(m_codec.get(), m_packet);
        ffmpeg::Ff().av_packet_unref(m_packet);
        if (sent < 0 && ++m_badPackets > kMaxBadPackets) {
            return Fail("too many damaged video packets (" + AvErrorText(sent) + ")");
        }
        return true;
    }
}

bool VideoDecoder::SeekTo(long long frame) {
    if (!IsOpen() || Failed()) {
        return false;
    }
    frame = std::clamp(frame, 0LL, m_clip->FrameCount() - 1);
    if (m_hasFrame && frame >= m_current && frame - m_current <= kDecodeOnDistance) {
        return DecodeForwardTo(frame);
    }
    if (!SeekToKeyframeBefore(m_clip->FramePts()[frame]) || !DecodeForwardTo(frame)) {
        return false;
    }
    if (m_current > frame) {
        // The demuxer landed after the keyframe we needed: decode from the very start.
        if (!SeekToKeyframeBefore(AV_NOPTS_VALUE) || !DecodeForwardTo(frame)) {
            return false;
        }
    }
    return true;
}

bool VideoDecoder::SeekToKeyframeBefore(std::int64_t pts) {
    AVFormatContext* format = m_input->Format();
    int result = -1;
    if (pts != AV_NOPTS_VALUE) {
        result =
            ffmpeg::Ff().av_seek_frame(format, m_clip->VideoStream(), pts, AVSEEK_FLAG_BACKWARD);
    }
    if (result < 0) {
        result = ffmpeg::Ff().av_seek_frame(format, -1, 0, AVSEEK_FLAG_BYTE);
    }
    if (result < 0) {
        return Fail("seeking failed (" + AvErrorText(result) + ")");
    }
    ffmpeg::Ff().avcodec_flush_buffers(m_codec.get());
    m_demuxerDone = false;
    m_codecDone = false;
    m_hasFrame = false;
    m_current = -1;
    return true;
}

bool VideoDecoder::DecodeForwardTo(long long frame) {
    while (!m_hasFrame || m_current < frame) {
        if (!Advance()) {
            return Fail(Failed() ? m_error
                                 : "the clip ended before frame " + std::to_string(frame));
        }
    }
    return true;
}

bool VideoDecoder::ReadPixels(VideoFrame& out) {
    if (!m_hasFrame || Failed()) {
        return false;
    }
    const int width = m_clip->Width();
    const int height = m_clip->Height();
    // swscale takes every input as limited-range BT.601 unless told otherwise. The context is
    // kept here rather than by sws_getCachedContext, which rebuilds it on every frame of a
    // full-range (YUVJ) format and so forgets the colours it was told.
    const ColourSetup colour = ColourSetupOf(*m_frame);
    if (m_scaler == nullptr || m_frame->width != m_scalerWidth ||
        m_frame->height != m_scalerHeight || m_frame->format != m_scalerFormat ||
        colour.space != m_colourSpace || colour.fullRange != m_fullRange) {
        ffmpeg::Ff().sws_freeContext(m_scaler);
        m_scaler = ffmpeg::Ff().sws_getContext(
            m_frame->width, m_frame->height, static_cast<AVPixelFormat>(m_frame->format), width,
            height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (m_scaler == nullptr) {
            return Fail("unsupported picture format");
        }
        // Answers an error for RGB input, which has no matrix to set; that is fine.
        ffmpeg::Ff().sws_setColorspaceDetails(
            m_scaler, ffmpeg::Ff().sws_getCoefficients(colour.space), colour.fullRange ? 1 : 0,
            ffmpeg::Ff().sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
        m_scalerWidth = m_frame->width;
        m_scalerHeight = m_frame->height;
        m_scalerFormat = m_frame->format;
        m_colourSpace = colour.space;
        m_fullRange = colour.fullRange;
    }
    out.index = m_current;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Writing upwards from the last row stores the picture bottom row first.
    std::uint8_t* target[4] = {out.rgba.data() + static_cast<std::size_t>(height - 1) * width * 4,
                               nullptr, nullptr, nullptr};
    const int stride[4] = {-width * 4, 0, 0, 0};
    const int rows = ffmpeg::Ff().sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0,
                                            m_frame->height, target, stride);
    if (rows != height) {
        return Fail("picture conversion failed");
    }
    return true;
}

} // namespace engine
