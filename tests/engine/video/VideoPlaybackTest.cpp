/*
 * Drives VideoPlayback by hand and compares its clock, notices and pictures with the frame numbers
 * drawn into the test clips. The main suite runs each test twice, with inline and with threaded
 * decoding. Update moves the clock by the seconds given, and WaitForFrame then polls with
 * zero-length updates until the picture is in, so the same assertions hold for both modes. Clips
 * are shared by the suite, while the player and mixer are new for each test. A second suite plays
 * damaged bytes and expects either a refused clip or an error notice.
 */
#include "engine/video/VideoPlayback.h"

#include "engine/audio/AudioFormat.h"
#include "tests/engine/video/CounterClips.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

using counter_clips::ReadCounter;
using Kind = VideoNotice::Kind;

// The folder is declared first because members are built in order and the clips are written into
// it. Sharing the clips means ffmpeg runs three times for the suite, not three times per test.
struct SharedClips {
    testing::TempFolder folder;
    std::shared_ptr<const VideoClip> counter = counter_clips::Make(folder, {}, "counter.webm");
    std::shared_ptr<const VideoClip> other =
        counter_clips::Make(folder, {.frames = 12}, "other.webm");
    std::shared_ptr<const VideoClip> sound =
        counter_clips::Make(folder, {.withAudio = true}, "sound.webm");
};

class VideoPlaybackTest : public ::testing::TestWithParam<VideoDecodeMode> {
protected:
    static void SetUpTestSuite() { clips = new SharedClips(); }
    static void TearDownTestSuite() { delete clips; }
    // Each test begins with the counter clip set but nothing prepared or playing.
    void SetUp() override {
        ASSERT_TRUE(clips->counter && clips->other && clips->sound);
        playback.SetClip(clips->counter);
    }

    bool Threaded() const { return GetParam() == VideoDecodeMode::Threaded; }

    // Inline decoding has the picture at once; the decoding thread may need a moment.
    bool WaitForFrame(long long frame) {
        // Update(0.0) lets the player take in a finished picture without moving the clock. The 1
        // ms sleep gives the decoding thread time, and after 5000 tries, at least 5 seconds, the
        // wait gives up and returns false.
        for (int i = 0; i < 5000 && playback.Frame() != frame; ++i) {
            playback.Update(0.0);
            if (playback.Frame() != frame) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return playback.Frame() == frame;
    }

    // One frame of the loop, then (threaded) wait until the picture for the new time is in.
    void Step(double seconds) {
        playback.Update(seconds);
        // The small margin stops rounding from losing a frame: eight additions of 0.1 give
        // 0.7999999999999999, which times 10 would truncate to 7 instead of 8. The minimum covers
        // the end of the clip, where 3.0 s gives 30 but the last frame is 29.
        const long long expected = std::min<long long>(
            static_cast<long long>(playback.Time() * playback.FrameRate() + 1e-6),
            playback.FrameCount() - 1);
        EXPECT_TRUE(WaitForFrame(expected)) << "at " << playback.Time() << " s";
    }

    // Taking notices removes them from the player, so they are gathered in `seen` and the result
    // counts the whole test so far, not just the time since the last call.
    int CountNotices(Kind kind) {
        for (const VideoNotice& notice : playback.TakeNotices()) {
            seen.push_back(notice);
        }
        return static_cast<int>(std::count_if(
            seen.begin(), seen.end(), [&](const VideoNotice& n) { return n.kind == kind; }));
    }

    static SharedClips* clips;
    AudioMixer mixer;
    // Declared after the mixer it is given, so it is destroyed before it.
    VideoPlayback playback{GetParam(), mixer};
    std::vector<VideoNotice> seen;
};

SharedClips* VideoPlaybackTest::clips = nullptr;

TEST_P(VideoPlaybackTest, PrepareShowsTheFirstFrame) {
    EXPECT_FALSE(playback.IsPrepared());
    playback.Prepare();
    ASSERT_TRUE(WaitForFrame(0));
    EXPECT_TRUE(playback.IsPrepared());
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_EQ(ReadCounter(playback.Image()), 0);
    // The first call consumes the new-picture flag; the second is false because no other picture
    // has come in.
    EXPECT_TRUE(playback.TakeNewImage());
    EXPECT_FALSE(playback.TakeNewImage());
    EXPECT_EQ(CountNotices(Kind::Prepared), 1);
}

TEST_P(VideoPlaybackTest, PlayingShowsTheFrameOfEachMoment) {
    playback.Play();
    ASSERT_TRUE(WaitForFrame(0));
    for (int n = 1; n <= 12; ++n) {
        // Half a frame at 10 frames per second, so each picture stays for two steps: n = 3 is 0.15
        // s and still shows frame 1.
        Step(0.05);
        EXPECT_EQ(playback.Frame(), n / 2);
        EXPECT_EQ(ReadCounter(playback.Image()), n / 2);
    }
    EXPECT_NEAR(playback.Time(), 0.6, 1e-9);
    EXPECT_TRUE(playback.IsPlaying());
}

TEST_P(VideoPlaybackTest, EndIsReachedOnceAndTimeHeldAtTheEnd) {
    playback.Play();
    // 4 seconds of steps on a 3-second clip: the updates after the end must neither repeat the
    // notice nor move the time.
    for (int i = 0; i < 40; ++i) {
        Step(0.1);
    }
    EXPECT_EQ(CountNotices(Kind::EndReached), 1);
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_FALSE(playback.IsPaused());
    EXPECT_TRUE(playback.IsEnded());
    EXPECT_DOUBLE_EQ(playback.Time(), playback.Length());
    EXPECT_EQ(playback.Frame(), counter_clips::kFrames - 1);
    EXPECT_EQ(ReadCounter(playback.Image()), counter_clips::kFrames - 1);

    playback.Play();
    EXPECT_EQ(playback.Time(), 0.0) << "playing after the end starts over";
    ASSERT_TRUE(WaitForFrame(0));
}

TEST_P(VideoPlaybackTest, LoopingWrapsAndReportsEachEnd) {
    playback.SetLooping(true);
    playback.Play();
    // 3.2 s on a 3-second clip wraps once and leaves 0.2 s, which is frame 2.
    for (int i = 0; i < 32; ++i) {
        Step(0.1);
    }
    EXPECT_EQ(CountNotices(Kind::EndReached), 1);
    EXPECT_TRUE(playback.IsPlaying());
    EXPECT_NEAR(playback.Time(), 0.2, 1e-9);
    EXPECT_EQ(ReadCounter(playback.Image()), 2);
    // Another 3 seconds is exactly one more pass, so one more end is reported and the running
    // count becomes 2.
    for (int i = 0; i < 30; ++i) {
        Step(0.1);
    }
    EXPECT_EQ(CountNotices(Kind::EndReached), 2);
}

TEST_P(VideoPlaybackTest, SetFrameShowsThatFrame) {
    playback.Prepare();
    // The targets jump both ways and include the first and last frames. The clock moves to the
    // target at once, while the picture may arrive later in threaded mode.
    for (long long target : {17LL, 4LL, 29LL, 10LL, 0LL, 23LL}) {
        playback.SetFrame(target);
        EXPECT_NEAR(playback.Time(), target / 10.0, 1e-9);
        ASSERT_TRUE(WaitForFrame(target)) << target;
        EXPECT_EQ(ReadCounter(playback.Image()), target);
    }
    // Past the end, the seek is clamped to the last frame, 29.
    playback.SetFrame(500);
    ASSERT_TRUE(WaitForFrame(counter_clips::kFrames - 1));
    EXPECT_FALSE(playback.IsPlaying()) << "seeking does not start playback";
}

TEST_P(VideoPlaybackTest, SeekWhilePlayingGoesOnFromThere) {
    playback.Play();
    Step(0.1);
    playback.SetFrame(20);
    ASSERT_TRUE(WaitForFrame(20));
    Step(0.1);
    EXPECT_TRUE(playback.IsPlaying());
    EXPECT_EQ(ReadCounter(playback.Image()), 21);
}

TEST_P(VideoPlaybackTest, StepForwardPausesAndShowsTheNextFrame) {
    playback.Prepare();
    playback.Pause();
    playback.SetFrame(0);
    // Called without waiting for frame 0 to arrive, so the step must count from the frame asked
    // for, not from the picture on show.
    playback.StepForward();
    ASSERT_TRUE(WaitForFrame(1));
    EXPECT_TRUE(playback.IsPaused());

    playback.Play();
    // Playback goes on from frame 1 at 0.1 s, so 0.3 s more reaches frame 4 and the step below
    // lands on 5.
    Step(0.3);
    playback.StepForward();
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_TRUE(playback.IsPaused());
    ASSERT_TRUE(WaitForFrame(5));

    playback.SetFrame(counter_clips::kFrames - 1);
    playback.StepForward();
    ASSERT_TRUE(WaitForFrame(counter_clips::kFrames - 1)) << "the last frame stays";
}

TEST_P(VideoPlaybackTest, PauseHoldsAndPlayResumes) {
    playback.Play();
    Step(0.4);
    playback.Pause();
    EXPECT_TRUE(playback.IsPaused());
    EXPECT_FALSE(playback.IsPlaying()) << "paused counts as not playing";
    // The clock must ignore this second. Step derives its expected frame from the player's own
    // time, so it waits for frame 4 again.
    Step(1.0);
    EXPECT_NEAR(playback.Time(), 0.4, 1e-9);
    playback.Play();
    Step(0.1);
    EXPECT_EQ(ReadCounter(playback.Image()), 5);
}

TEST_P(VideoPlaybackTest, TheSameClipAgainDoesNotRestart) {
    playback.Play();
    Step(0.5);
    // Setting the clip already in use must leave both the playing state and the time alone.
    playback.SetClip(clips->counter);
    EXPECT_TRUE(playback.IsPlaying());
    EXPECT_NEAR(playback.Time(), 0.5, 1e-9);
    EXPECT_EQ(playback.Frame(), 5);

    // A different clip resets the player; frame -1 means that no picture of it has been shown yet.
    playback.SetClip(clips->other);
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_EQ(playback.Time(), 0.0);
    EXPECT_EQ(playback.Frame(), -1);
    EXPECT_EQ(playback.FrameCount(), 12);
}

TEST_P(VideoPlaybackTest, StopRewindsAndClosesTheDecoder) {
    playback.Play();
    Step(0.7);
    playback.Stop();
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_FALSE(playback.IsPrepared());
    EXPECT_EQ(playback.Time(), 0.0);
    EXPECT_EQ(playback.Frame(), -1);
    // Frame() already answers -1 here, but the image keeps the pixels from 0.7 s.
    EXPECT_EQ(ReadCounter(playback.Image()), 7) << "the last picture stays on its target";
    playback.Play();
    ASSERT_TRUE(WaitForFrame(0));
}

TEST_P(VideoPlaybackTest, WithoutAClipEveryCallIsSafe) {
    // A separate player, because SetUp has already given the fixture's one a clip.
    VideoPlayback empty(GetParam(), mixer);
    empty.Play();
    empty.Prepare();
    empty.Pause();
    empty.SetFrame(3);
    empty.StepForward();
    empty.Update(0.1);
    empty.Stop();
    EXPECT_EQ(empty.Frame(), -1);
    EXPECT_EQ(empty.FrameCount(), 0);
    const auto notices = empty.TakeNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, Kind::Error);
}

TEST_P(VideoPlaybackTest, AudioTrackFollowsPlayPauseSeekAndEnd) {
    const VoiceId voice = mixer.CreateVoice();
    playback.SetClip(clips->sound);
    playback.SetAudioVoice(voice);
    playback.Play();
    // The voice may start some time after Play. Zero-length steps wait for it while keeping the
    // clock at 0, and the try limit keeps a track that never starts from hanging the test.
    for (int i = 0; i < 5000 && !mixer.IsPlaying(voice); ++i) {
        Step(0.0);
        std::this_thread::sleep_for(std::chrono::microseconds(Threaded() ? 500 : 0));
    }
    ASSERT_TRUE(mixer.IsPlaying(voice));
    // The voice must hold the clip's shared track, not a second decoded copy.
    EXPECT_EQ(mixer.Clip(voice), clips->sound->AudioTrack());

    playback.SetFrame(15);
    // Frame 15 at 10 frames per second is 1.5 s, or 3/2 of the sample rate. Multiplying before
    // dividing keeps the integer result exact.
    EXPECT_EQ(mixer.Position(voice), kAudioSampleRate * 3 / 2);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    playback.Pause();
    EXPECT_TRUE(mixer.IsPaused(voice));
    Step(1.0);
    playback.Play();
    EXPECT_EQ(mixer.Position(voice), kAudioSampleRate * 3 / 2) << "resumes where the video is";
    // From 1.5 s, 2 seconds of steps run past the end at 3 s, which must leave the voice stopped,
    // not paused.
    for (int i = 0; i < 20; ++i) {
        Step(0.1);
    }
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_FALSE(mixer.IsPaused(voice));
}

INSTANTIATE_TEST_SUITE_P(Modes, VideoPlaybackTest,
                         ::testing::Values(VideoDecodeMode::Inline, VideoDecodeMode::Threaded),
                         [](const auto& info) {
                             return info.param == VideoDecodeMode::Inline ? "Inline" : "Threaded";
                         });

// Damaged clips are refused up front or end their playback with an error notice; never a
// crash and never a silently shorter video.
struct Damage {
    const char* name;
    // Edits the encoded bytes in place and may change their length.
    void (*apply)(std::vector<std::uint8_t>&);
};

void PrintTo(const Damage& c, std::ostream* out) {
    *out << c.name;
}

class VideoPlaybackDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(VideoPlaybackDamage, RefusedOrReportedAsAnError) {
    testing::TempFolder folder;
    std::vector<std::uint8_t> bytes = counter_clips::MakeBytes(folder, {}, "counter.webm");
    GetParam().apply(bytes);
    // Created after the good clip was made, so it holds only what loading the damaged bytes logs.
    testing::LogCapture log;
    const auto clip = VideoClip::FromBytes(bytes, "damaged");
    // Refusal at load is a valid outcome if the error names the clip, and then there is nothing to
    // play. Otherwise both decode modes must report the damage.
    if (!clip) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
        return;
    }
    AudioMixer mixer;
    for (VideoDecodeMode mode : {VideoDecodeMode::Inline, VideoDecodeMode::Threaded}) {
        VideoPlayback playback(mode, mixer);
        playback.SetClip(clip);
        playback.Play();
        bool errorSeen = false;
        // Up to 2000 updates of 0.01 s cover 20 s, well beyond the 3-second clip. Reaching the end
        // without an error also leaves the loop, and the check on errorSeen then fails, which
        // catches damage that only shortens the video.
        for (int i = 0; i < 2000 && !errorSeen && !playback.IsEnded(); ++i) {
            playback.Update(0.01);
            for (const VideoNotice& notice : playback.TakeNotices()) {
                errorSeen = errorSeen || notice.kind == Kind::Error;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(errorSeen);
        EXPECT_FALSE(playback.IsPlaying());
    }
}

// The lambdas capture nothing, so they convert to the plain function pointer in Damage.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoPlaybackDamage,
    ::testing::Values(Damage{"cut in half", [](auto& b) { b.resize(b.size() / 2); }},
                      Damage{"scrambled second half",
                             [](auto& b) {
                                 // Changes every seventh byte from the middle on. XOR with a
                                 // nonzero value always alters the byte, and the first half and
                                 // the length stay as they were.
                                 for (std::size_t i = b.size() / 2; i < b.size(); i += 7) {
                                     b[i] ^= 0xA5;
                                 }
                             }},
                      Damage{"one keyframe scrambled",
                             [](auto& b) {
                                 // Zeroes 64 bytes starting a third of the way in and leaves the
                                 // rest intact, so decoding can meet good data on both sides of
                                 // the damage.
                                 for (std::size_t i = b.size() / 3; i < b.size() / 3 + 64; ++i) {
                                     b[i] = 0;
                                 }
                             }}),
    [](const auto& info) { return media_test::CaseName(info.param.name); });

} // namespace
} // namespace engine
