#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct AVFormatContext;

namespace engine {

class AssetSource;

// A video file held in memory with what playback needs to know up front: size, frame rate,
// and the presentation stamp of every frame, so frame numbers and seeks are exact.
// Immutable after loading except for the audio track, decoded once on first use.
// Loaded as an asset ("videos/lion.webm"): WebM, Matroska, MP4 or Ogg containers.
class VideoClip : public Asset {
    ENGINE_OBJECT(VideoClip, Asset, "engine::VideoClip")
public:
    static constexpr int kMaxDimension = 4096;
    static constexpr double kMaxFrameRate = 240.0;
    static constexpr long long kMaxFrames = 60LL * 60 * 60;

    // Checks the container and the video stream and indexes every frame. Logs and answers
    // null when the bytes are not a playable video.
    static std::shared_ptr<VideoClip> FromBytes(std::vector<std::uint8_t> bytes, std::string name);
    // Through the asset registry, so the same file is indexed once while it is in use.
    static std::shared_ptr<VideoClip> Load(const AssetSource& source, std::string_view name);
    const std::shared_ptr<const std::vector<std::uint8_t>>& Bytes() const { return m_bytes; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    double FrameRate() const { return m_frameRate; }
    long long FrameCount() const { return static_cast<long long>(m_framePts.size()); }
    // FrameCount / FrameRate: frame n is shown from n / FrameRate until the next.
    double Length() const;
    int VideoStream() const { return m_videoStream; }
    // Sorted presentation stamps in the stream's time base.
    std::span<const std::int64_t> FramePts() const { return m_framePts; }
    // The frame shown at `pts`: the last frame whose stamp is not after it (0 before the first).
    long long FrameAtPts(std::int64_t pts) const;
    bool HasAudio() const { return m_audioStream >= 0; }
    int AudioStream() const { return m_audioStream; }

    // Decodes the audio track once (it may take a while); safe on any thread.
    void DecodeAudioTrack() const;
    // The audio track as a clip, decoding it first if needed. Main thread only. Null without a
    // usable track; `error` then says why.
    std::shared_ptr<AudioClip> AudioTrack(std::string* error = nullptr) const;

    VideoClip() = default;

private:
    bool Index(std::string& error);
    bool CoversDeclaredDuration(const AVFormatContext* format, std::string& error) const;

    std::shared_ptr<const std::vector<std::uint8_t>> m_bytes;
    int m_width = 0;
    int m_height = 0;
    double m_frameRate = 0.0;
    int m_videoStream = -1;
    int m_audioStream = -1;
    std::vector<std::int64_t> m_framePts;

    mutable std::mutex m_audioMutex;
    mutable bool m_audioDecoded = false;
    mutable std::vector<float> m_audioSamples;
    mutable std::shared_ptr<AudioClip> m_audio;
    mutable std::string m_audioError;
};

} // namespace engine
