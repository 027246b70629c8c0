#include "engine/video/VideoDecoder.h"

#include "tests/engine/FixtureFiles.h"
#include "tests/engine/video/CounterClips.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using counter_clips::ReadCounter;

class VideoDecoderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new testing::TempFolder();
        clip =
            new std::shared_ptr<const VideoClip>(counter_clips::Make(*folder, {}, "counter.webm"));
    }
    static void TearDownTestSuite() {
        delete clip;
        delete folder;
    }
    void SetUp() override { ASSERT_TRUE(*clip); }

    static testing::TempFolder* folder;
    static std::shared_ptr<const VideoClip>* clip;
};

testing::TempFolder* VideoDecoderTest::folder = nullptr;
std::shared_ptr<const VideoClip>* VideoDecoderTest::clip = nullptr;

TEST_F(VideoDecoderTest, ClipKnowsItsFramesRateAndSize) {
    const VideoClip& c = **clip;
    EXPECT_EQ(c.FrameCount(), counter_clips::kFrames);
    EXPECT_DOUBLE_EQ(c.FrameRate(), counter_clips::kRate);
    EXPECT_DOUBLE_EQ(c.Length(), 3.0);
    EXPECT_EQ(c.Width(), counter_clips::kWidth);
    EXPECT_EQ(c.Height(), counter_clips::kHeight);
    EXPECT_FALSE(c.HasAudio());
}

TEST_F(VideoDecoderTest, DecodesEveryFrameInOrder) {
    VideoDecoder decoder(*clip);
    ASSERT_TRUE(decoder.IsOpen()) << decoder.Error();
    VideoFrame frame;
    for (int n = 0; n < counter_clips::kFrames; ++n) {
        ASSERT_TRUE(decoder.DecodeNext(frame)) << "frame " << n << ": " << decoder.Error();
        EXPECT_EQ(frame.index, n);
        EXPECT_EQ(ReadCounter(frame), n);
    }
    EXPECT_FALSE(decoder.Advance()) << "the clip has ended";
    EXPECT_FALSE(decoder.Failed()) << decoder.Error();
}

TEST_F(VideoDecoderTest, OutputIsRgbaBottomRowFirst) {
    VideoDecoder decoder(*clip);
    VideoFrame frame;
    ASSERT_TRUE(decoder.SeekTo(29));
    ASSERT_TRUE(decoder.ReadPixels(frame));
    ASSERT_EQ(frame.rgba.size(), std::size_t{counter_clips::kWidth * counter_clips::kHeight * 4});
    // Frame 29 = bits 0, 2, 3, 4: block 0 white, block 1 black, in the top half only.
    const std::uint8_t* white = frame.Pixel(8, counter_clips::kHeight - 4);
    const std::uint8_t* black = frame.Pixel(24, counter_clips::kHeight - 4);
    const std::uint8_t* bottom = frame.Pixel(8, 3);
    for (int c = 0; c < 3; ++c) {
        EXPECT_GT(white[c], 230) << "channel " << c;
        EXPECT_LT(black[c], 25) << "channel " << c;
        EXPECT_LT(bottom[c], 25) << "the first stored row is the picture's bottom";
    }
    EXPECT_EQ(white[3], 255);
    EXPECT_EQ(bottom[3], 255);
}

// Seeks land on the frame asked for whether it is a keyframe, just after one, or far from
// the current position in either direction.
TEST_F(VideoDecoderTest, SeekShowsTheFrameAskedFor) {
    VideoDecoder decoder(*clip);
    VideoFrame frame;
    for (long long target : {17LL, 3LL, 10LL, 29LL, 0LL, 9LL, 11LL, 25LL, 24LL, 24LL}) {
        ASSERT_TRUE(decoder.SeekTo(target)) << target << ": " << decoder.Error();
        ASSERT_TRUE(decoder.ReadPixels(frame));
        EXPECT_EQ(frame.index, target);
        EXPECT_EQ(ReadCounter(frame), target);
    }
}

// A decoder that has run to the end still holds its last frame: a seek to that frame (what a
// player's decode thread does when asked for the last frame after reading ahead) shows it.
TEST_F(VideoDecoderTest, TheLastFrameStaysReadableOnceTheClipHasEnded) {
    VideoDecoder decoder(*clip);
    VideoFrame frame;
    while (decoder.Advance()) {
    }
    ASSERT_FALSE(decoder.Failed()) << decoder.Error();
    const long long last = counter_clips::kFrames - 1;
    ASSERT_EQ(decoder.Current(), last);
    ASSERT_TRUE(decoder.ReadPixels(frame)) << decoder.Error();
    EXPECT_EQ(ReadCounter(frame), last);
    ASSERT_TRUE(decoder.SeekTo(last)) << decoder.Error();
    ASSERT_TRUE(decoder.ReadPixels(frame)) << decoder.Error();
    EXPECT_EQ(frame.index, last);
    EXPECT_EQ(ReadCounter(frame), last);
}

TEST_F(VideoDecoderTest, SeekIsClampedIntoTheClip) {
    VideoDecoder decoder(*clip);
    VideoFrame frame;
    ASSERT_TRUE(decoder.SeekTo(1000));
    EXPECT_EQ(decoder.Current(), counter_clips::kFrames - 1);
    ASSERT_TRUE(decoder.SeekTo(-5));
    ASSERT_TRUE(decoder.DecodeNext(frame));
    EXPECT_EQ(ReadCounter(frame), 1);
}

TEST_F(VideoDecoderTest, ReadPixelsBeforeAnyFrameAnswersFalse) {
    VideoDecoder decoder(*clip);
    VideoFrame frame;
    EXPECT_FALSE(decoder.ReadPixels(frame));
    EXPECT_EQ(decoder.Current(), -1);
}

// Clips of known colours in BT.601 and BT.709, limited and full range, tagged and not, made by
// ffmpeg, against the colours ffmpeg decodes from them (tests/fixtures/make_fixtures.py). An
// untagged HD clip is BT.709, as players take it.
TEST(VideoDecoderColours, EachClipDecodesInItsOwnColourSpaceAndRange) {
    const nlohmann::json references = fixture_files::Json("video/references.json");
    ASSERT_TRUE(references.is_object()) << "missing video fixtures";
    ASSERT_GE(references.size(), 6u);
    for (const auto& [file, expected] : references.items()) {
        SCOPED_TRACE(file);
        const auto clip = VideoClip::FromBytes(fixture_files::Read("video/" + file), file);
        ASSERT_TRUE(clip);
        ASSERT_EQ(clip->Width(), expected["width"].get<int>());
        ASSERT_EQ(clip->Height(), expected["height"].get<int>());
        ASSERT_EQ(clip->FrameCount(), static_cast<long long>(expected["frames"].size()));
        VideoDecoder decoder(clip);
        for (const nlohmann::json& points : expected["frames"]) {
            VideoFrame frame;
            ASSERT_TRUE(decoder.DecodeNext(frame)) << decoder.Error();
            for (const nlohmann::json& point : points) {
                // References count rows from the top; frames store the bottom row first.
                const int x = point["x"].get<int>();
                const int y = frame.height - 1 - point["y"].get<int>();
                const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
                for (int c = 0; c < 3; ++c) {
                    const int ours = frame.rgba[at + c];
                    EXPECT_NEAR(ours, point["rgb"][c].get<int>(), 3)
                        << "frame " << frame.index << " at " << x << "," << point["y"]
                        << " channel " << c << ", made from " << point["source"];
                }
                EXPECT_EQ(frame.rgba[at + 3], 255);
            }
        }
    }
}

} // namespace
} // namespace engine
