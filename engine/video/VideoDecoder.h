#pragma once

#include "engine/video/MediaInput.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoFrame.h"

#include <memory>
#include <string>

struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine {

// Decodes one clip's video frames in order, and seeks to any frame by going to the keyframe
// before it and decoding forward. Never logs (it runs on the decoding thread too): a failure
// leaves Failed() set and Error() saying why.
class VideoDecoder {
public:
    explicit VideoDecoder(std::shared_ptr<const VideoClip> clip);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    bool IsOpen() const { return m_codec != nullptr; }
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    const VideoClip& Clip() const { return *m_clip; }

    // Decodes the next frame; false at the end of the clip or on failure.
    bool Advance();
    // Makes `frame` (clamped into the clip) the current one.
    bool SeekTo(long long frame);
    // Index of the frame last decoded, -1 before the first.
    long long Current() const { return m_current; }
    // Converts the current frame to RGBA at the clip's size.
    bool ReadPixels(VideoFrame& out);

    // Both in one step.
    bool DecodeNext(VideoFrame& out) { return Advance() && ReadPixels(out); }

private:
    bool ReceiveFrame(bool& gotFrame);
    bool SendNextPacket();
    bool SeekToKeyframeBefore(std::int64_t pts);
    bool DecodeForwardTo(long long frame);
    bool Fail(std::string message);

    std::shared_ptr<const VideoClip> m_clip;
    std::unique_ptr<MediaInput> m_input;
    MediaInput::CodecContextPtr m_codec;
    // The last frame decoded; frames are received into m_received first, since a receive that
    // brings no frame (at the end, or wanting more input) blanks the frame it was given.
    AVFrame* m_frame = nullptr;
    AVFrame* m_received = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
    // What m_scaler was made for: the frame's size and format, its colour matrix and range.
    int m_scalerWidth = 0;
    int m_scalerHeight = 0;
    int m_scalerFormat = -1;
    int m_colourSpace = -1;
    bool m_fullRange = false;
    long long m_current = -1;
    bool m_hasFrame = false;
    bool m_demuxerDone = false;
    bool m_codecDone = false;
    int m_badPackets = 0;
    std::string m_error;
};

} // namespace engine
