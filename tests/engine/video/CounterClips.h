#pragma once

#include "engine/video/VideoClip.h"
#include "engine/video/VideoFrame.h"
#include "tests/engine/audio/MediaTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Test videos made with the ffmpeg command line: each frame shows its own number as eight
// bits, white or black blocks 16 pixels wide across the top half (bit 0 on the left); the
// bottom half is black. VP8 in WebM, a keyframe every 10 frames.
namespace counter_clips {

constexpr int kWidth = 128;
constexpr int kHeight = 48;
constexpr int kFrames = 30;
constexpr int kRate = 10;
constexpr int kKeyframeInterval = 10;

struct ClipOptions {
    int frames = kFrames;
    int rate = kRate;
    int width = kWidth;
    int height = kHeight;
    // A 1 kHz sine of the clip's length as a Vorbis track.
    bool withAudio = false;
};

inline std::string CounterFilter(int width, int height) {
    const int bitWidth = width / 8;
    return "format=yuv420p,geq=lum='if(lt(Y\\," + std::to_string(height / 2) +
           ")\\, if(bitand(N\\, pow(2\\, floor(X/" + std::to_string(bitWidth) +
           ")))\\, 235\\, 16)\\, 16)':cb=128:cr=128";
}

inline std::vector<std::uint8_t> MakeBytes(const engine::testing::TempFolder& folder,
                                           const ClipOptions& options, const std::string& name) {
    const auto path = folder.Path() / name;
    const double seconds = static_cast<double>(options.frames) / options.rate;
    std::string arguments = "-f lavfi -i \"color=c=black:s=" + std::to_string(options.width) + "x" +
                            std::to_string(options.height) + ":r=" + std::to_string(options.rate) +
                            "\" ";
    if (options.withAudio) {
        arguments += "-f lavfi -i \"sine=frequency=1000:sample_rate=44100:duration=" +
                     std::to_string(seconds) + "\" -c:a libvorbis ";
    }
    arguments += "-vf \"" + CounterFilter(options.width, options.height) + "\" -frames:v " +
                 std::to_string(options.frames) + " -c:v libvpx -crf 4 -b:v 4M -g " +
                 std::to_string(kKeyframeInterval) + " \"" + path.string() + "\"";
    EXPECT_TRUE(media_test::RunFfmpeg(arguments)) << "ffmpeg could not make " << name;
    return media_test::ReadFile(path);
}

inline std::shared_ptr<const engine::VideoClip> Make(const engine::testing::TempFolder& folder,
                                                     const ClipOptions& options,
                                                     const std::string& name) {
    return engine::VideoClip::FromBytes(MakeBytes(folder, options, name), name);
}

// The number a frame shows, read back from its pixels (rows stored bottom first).
inline int ReadCounter(const engine::VideoFrame& frame) {
    const int bitWidth = frame.width / 8;
    const int row = frame.height - 1 - frame.height / 4;
    int value = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (frame.Pixel(bit * bitWidth + bitWidth / 2, row)[0] > 128) {
            value |= 1 << bit;
        }
    }
    return value;
}

} // namespace counter_clips
