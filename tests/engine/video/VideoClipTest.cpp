/*
 * Checks what VideoClip reads from encoded bytes: good clips must report their frames, rate, size
 * and sound, and bad bytes must give a null clip and exactly one logged error. The clips are made
 * by running ffmpeg into a temporary folder, read back as bytes and handed to FromBytes. A bad
 * case starts either from its own ffmpeg arguments or from a good counter clip, and an edit
 * function may then change the bytes before loading.
 */
#include "engine/video/VideoClip.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSpectrum.h"
#include "tests/engine/video/CounterClips.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

class VideoClipTest : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so file names need to be unique only
    // within one test.
    testing::TempFolder folder;
};

TEST_F(VideoClipTest, FrameStampsMapBackToFrames) {
    const auto clip = counter_clips::Make(folder, {}, "counter.webm");
    ASSERT_TRUE(clip);
    const auto pts = clip->FramePts();
    ASSERT_EQ(pts.size(), std::size_t{counter_clips::kFrames});
    EXPECT_TRUE(std::is_sorted(pts.begin(), pts.end()));
    // A stamp before the first frame answers frame 0, not -1.
    EXPECT_EQ(clip->FrameAtPts(pts[0] - 1), 0);
    EXPECT_EQ(clip->FrameAtPts(pts[7]), 7);
    // A frame holds until the next one's stamp, so one tick later it is still frame 7. Stamps past
    // the end stay on the last frame.
    EXPECT_EQ(clip->FrameAtPts(pts[7] + 1), 7);
    EXPECT_EQ(clip->FrameAtPts(pts.back() + 1000), counter_clips::kFrames - 1);
}

TEST_F(VideoClipTest, OtherRatesAndSizesAreReadFromTheFile) {
    // Every value differs from the ClipOptions defaults, so a reader that assumed those would
    // fail. The length follows as 45 / 30 = 1.5 s.
    const auto clip = counter_clips::Make(
        folder, {.frames = 45, .rate = 30, .width = 64, .height = 32}, "small.webm");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), 45);
    EXPECT_DOUBLE_EQ(clip->FrameRate(), 30.0);
    EXPECT_DOUBLE_EQ(clip->Length(), 1.5);
    EXPECT_EQ(clip->Width(), 64);
    EXPECT_EQ(clip->Height(), 32);
}

TEST_F(VideoClipTest, AudioTrackIsDecodedOnceToTheMixerFormat) {
    const auto clip = counter_clips::Make(folder, {.withAudio = true}, "sound.webm");
    ASSERT_TRUE(clip);
    ASSERT_TRUE(clip->HasAudio());
    std::string error;
    const auto track = clip->AudioTrack(&error);
    ASSERT_TRUE(track) << error;
    EXPECT_EQ(track, clip->AudioTrack()) << "decoded once, then shared";
    // ffmpeg stops muxing with the last video frame, a little before the tone's end.
    EXPECT_NEAR(track->Length(), 3.0, 0.1);

    // The 1 kHz tone survives the trip: 64 bins of 375 Hz peak in bin 3.
    const long long middle = track->FrameCount() / 2;
    // One window of 128 samples from the middle of the track, away from any silence or fade at its
    // ends.
    std::vector<float> left(128);
    for (int i = 0; i < 128; ++i) {
        // Samples are interleaved in stereo pairs, so the even indices are the left channel.
        left[i] = track->Samples()[2 * (middle + i)];
    }
    std::vector<float> bins(64);
    ASSERT_TRUE(AudioSpectrum::Compute(left, bins));
    // 1000 / 375 is about 2.67, which is nearer to bin 3 (1125 Hz) than to bin 2 (750 Hz).
    EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), 3);
}

TEST_F(VideoClipTest, AClipWithoutSoundSaysSo) {
    const auto clip = counter_clips::Make(folder, {}, "silent.webm");
    ASSERT_TRUE(clip);
    std::string error;
    EXPECT_EQ(clip->AudioTrack(&error), nullptr);
    EXPECT_FALSE(error.empty());
}

struct BadVideo {
    const char* name;
    // ffmpeg arguments writing the file, or empty for bytes edited from a good clip.
    std::string arguments;
    // Runs last, on whichever bytes were made; null leaves them as they are.
    std::vector<std::uint8_t> (*edit)(std::vector<std::uint8_t>);
    // Text that the logged error must contain.
    const char* reason;
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const BadVideo& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::uint8_t> Garbage(std::vector<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A fixed pattern (7, 138, 13, ...) keeps the good clip's length and gives the same input
        // on every run.
        bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    }
    return bytes;
}

std::vector<std::uint8_t> HeaderOnly(std::vector<std::uint8_t> bytes) {
    // The minimum matters for input under 64 bytes, which resize would otherwise pad with zeros.
    bytes.resize(std::min<std::size_t>(bytes.size(), 64));
    return bytes;
}

std::vector<std::uint8_t> Empty(std::vector<std::uint8_t>) {
    return {};
}

class VideoClipBadBytes : public ::testing::TestWithParam<BadVideo> {
protected:
    testing::TempFolder folder;
};

TEST_P(VideoClipBadBytes, RefusedWithAnError) {
    const BadVideo& c = GetParam();
    std::vector<std::uint8_t> bytes;
    if (!c.arguments.empty()) {
        // The path has no extension for ffmpeg to take a format from, so the case's arguments must
        // name one with -f.
        const auto path = folder.Path() / "input";
        ASSERT_TRUE(media_test::RunFfmpeg(c.arguments + " \"" + path.string() + "\""));
        bytes = media_test::ReadFile(path);
    } else {
        bytes = counter_clips::MakeBytes(folder, {}, "good.webm");
    }
    if (c.edit != nullptr) {
        bytes = c.edit(std::move(bytes));
    }
    // Starts only after the input exists, so the count below covers the messages of loading alone.
    testing::LogCapture log;
    EXPECT_EQ(VideoClip::FromBytes(bytes, "bad-video"), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad-video"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << log.Text(LogLevel::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoClipBadBytes,
    ::testing::Values(BadVideo{"empty", "", &Empty, "no bytes"},
                      BadVideo{"garbage", "", &Garbage, "not a supported container"},
                      BadVideo{"cut after the header", "", &HeaderOnly, ""},
                      BadVideo{"sound only", "-f lavfi -i sine=duration=0.5 -c:a libvorbis -f webm",
                               nullptr, "no video stream"},
                      // MPEG transport streams are not among the containers the app ships.
                      BadVideo{"other container",
                               "-f lavfi -i color=s=32x32:d=0.5 -c:v mpeg2video -f mpegts", nullptr,
                               "not a supported container"},
                      BadVideo{"other codec",
                               "-f lavfi -i color=s=32x32:d=0.5 -c:v mjpeg -f matroska", nullptr,
                               "codec not accepted"}),
    [](const auto& info) { return media_test::CaseName(info.param.name); });

} // namespace
} // namespace engine
