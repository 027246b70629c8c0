/*
 * Checks AudioMixer by mixing generated stereo clips into a buffer and comparing the samples and
 * voice states that result. Each test gets a fresh mixer from the fixture; Voice() prepares a
 * stopped voice and Mix() moves time on by a chosen number of frames. Ramp clips encode the frame
 * number in the sample value, so position, wrapping, pitch and pausing can be read from the
 * output. The last test mixes from a second thread while voices come and go.
 */
#include "engine/audio/AudioMixer.h"

#include "tests/engine/audio/MediaTestKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

// A stereo clip whose frame i holds (i + 1) / 1000 on the left and -(i + 1) / 1000 on the
// right, so every output sample says which frame it came from.
std::shared_ptr<const AudioClip> RampClip(int frames, float scale = 1.0f) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        samples[2 * i] = scale * (i + 1) / 1000.0f;
        samples[2 * i + 1] = -scale * (i + 1) / 1000.0f;
    }
    return std::make_shared<AudioClip>("ramp", std::move(samples));
}

// Gives the left sample of a RampClip with scale 1, using the same float division, so tests can
// compare with exact equality: frame 37 gives 38 / 1000 = 0.038.
float RampLeft(long long frame) {
    return (frame + 1) / 1000.0f;
}

class AudioMixerTest : public ::testing::Test {
protected:
    std::vector<float> Mix(int frames) {
        // The buffer starts at 99, a value no test clip holds, so a mix that left samples
        // unwritten or added onto old contents would show up in the comparisons.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
        mixer.Mix(out.data(), frames);
        return out;
    }
    VoiceId Voice(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false) {
        const VoiceId id = mixer.CreateVoice();
        mixer.SetClip(id, std::move(clip));
        mixer.SetVolume(id, volume);
        mixer.SetLoop(id, loop);
        return id;
    }

    AudioMixer mixer;
};

TEST_F(AudioMixerTest, SilenceWithoutVoices) {
    for (float sample : Mix(64)) {
        EXPECT_EQ(sample, 0.0f);
    }
}

TEST_F(AudioMixerTest, TwoVoicesSumExactlyWithTheirVolumes) {
    const auto a = RampClip(300);
    const auto b = RampClip(200, 0.5f);
    const VoiceId first = Voice(a, 0.75f);
    const VoiceId second = Voice(b, 0.3f);
    mixer.Play(first);
    mixer.Play(second);
    const std::vector<float> out = Mix(256);
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 2; ++c) {
            // Both products and their sum are formed in float because the comparison below is
            // exact. Frame 0 left is 0.001 * 0.75 + 0.0005 * 0.3 = 0.0009; from frame 200 on, b
            // has ended and a plays alone.
            float expected = a->Samples()[2 * i + c] * 0.75f;
            if (i < 200) {
                expected += b->Samples()[2 * i + c] * 0.3f;
            }
            ASSERT_EQ(out[2 * i + c], expected) << "frame " << i << " channel " << c;
        }
    }
    EXPECT_FALSE(mixer.IsPlaying(second));
    EXPECT_EQ(mixer.Position(first), 256);
}

TEST_F(AudioMixerTest, LoopWrapsWithinOneBlock) {
    const VoiceId id = Voice(RampClip(100), 1.0f, true);
    mixer.Play(id);
    // 250 frames over a 100-frame clip wrap twice inside one call, at output frames 100 and 200,
    // leaving the position at 250 - 200 = 50.
    const std::vector<float> out = Mix(250);
    for (int i = 0; i < 250; ++i) {
        ASSERT_EQ(out[2 * i], RampLeft(i % 100)) << "frame " << i;
    }
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.Position(id), 50);
}

TEST_F(AudioMixerTest, EndWithoutLoopStopsRewoundAndLeavesSilence) {
    const VoiceId id = Voice(RampClip(100));
    mixer.Play(id);
    const std::vector<float> out = Mix(150);
    EXPECT_EQ(out[2 * 99], RampLeft(99));
    for (int i = 100; i < 150; ++i) {
        ASSERT_EQ(out[2 * i], 0.0f);
    }
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_FALSE(mixer.IsPaused(id));
    EXPECT_EQ(mixer.Position(id), 0);
}

TEST_F(AudioMixerTest, PauseAndUnPauseResumeAtTheSameSample) {
    const VoiceId id = Voice(RampClip(1000));
    mixer.Play(id);
    Mix(37);
    mixer.Pause(id);
    EXPECT_TRUE(mixer.IsPaused(id));
    EXPECT_FALSE(mixer.IsPlaying(id)) << "a paused voice does not count as playing";
    for (float sample : Mix(50)) {
        ASSERT_EQ(sample, 0.0f);
    }
    EXPECT_EQ(mixer.Position(id), 37);
    mixer.UnPause(id);
    const std::vector<float> out = Mix(3);
    EXPECT_EQ(out[0], RampLeft(37));
    EXPECT_EQ(out[2], RampLeft(38));
}

TEST_F(AudioMixerTest, StateTransitions) {
    const VoiceId id = Voice(RampClip(1000));
    mixer.Pause(id);
    EXPECT_EQ(mixer.State(id), VoiceState::Stopped) << "only a playing voice pauses";
    mixer.UnPause(id);
    EXPECT_EQ(mixer.State(id), VoiceState::Stopped) << "only a paused voice resumes";
    mixer.Play(id);
    Mix(10);
    mixer.Play(id);
    EXPECT_EQ(mixer.Position(id), 0) << "play starts over";
    Mix(10);
    mixer.Pause(id);
    mixer.Play(id);
    EXPECT_EQ(mixer.State(id), VoiceState::Playing);
    EXPECT_EQ(mixer.Position(id), 0) << "play starts over from pause too";
    Mix(10);
    mixer.Stop(id);
    EXPECT_EQ(mixer.State(id), VoiceState::Stopped);
    EXPECT_EQ(mixer.Position(id), 0);
}

TEST_F(AudioMixerTest, SettingAClipStopsAndRewinds) {
    const VoiceId id = Voice(RampClip(1000));
    mixer.Play(id);
    Mix(10);
    mixer.SetClip(id, RampClip(50));
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.Position(id), 0);
    EXPECT_EQ(mixer.Clip(id)->FrameCount(), 50);
}

TEST_F(AudioMixerTest, PlayWithoutClipOrOnEmptyClipDoesNothing) {
    const VoiceId none = mixer.CreateVoice();
    mixer.Play(none);
    EXPECT_FALSE(mixer.IsPlaying(none));
    const VoiceId empty = Voice(std::make_shared<AudioClip>("empty", std::vector<float>{}), 1,
                                /*loop=*/true);
    mixer.Play(empty);
    Mix(16); // must not spin on a looping empty clip
    EXPECT_FALSE(mixer.IsPlaying(empty));
}

// Pitched playback: the clip positions each output frame comes from (the ramp clip's value
// at a position p is (p + 1) / 1000, also between frames), then silence once it ends.
struct PitchCase {
    const char* name;
    float pitch;
    int clipFrames;
    bool loop;
    // Clip positions in frames, one for each output frame expected to sound; fractions lie between
    // two clip frames.
    std::vector<double> positions;
    int silentFrames;
    bool playingAfter;
};

void PrintTo(const PitchCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<double> EveryOther(int count) {
    std::vector<double> positions;
    for (int i = 0; i < count; ++i) {
        positions.push_back(2.0 * i);
    }
    return positions;
}

// Adds the parameter through WithParamInterface because AudioMixerTest already derives from Test;
// TestWithParam would bring in a second Test base.
class AudioMixerPitch : public AudioMixerTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioMixerPitch, StepsThroughTheClip) {
    const PitchCase& c = GetParam();
    const VoiceId id = Voice(RampClip(c.clipFrames), 1.0f, c.loop);
    mixer.SetPitch(id, c.pitch);
    mixer.Play(id);
    const int frames = static_cast<int>(c.positions.size()) + c.silentFrames;
    const std::vector<float> out = Mix(frames);
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
        // Interpolated values may round differently, so this allows a few units in the last place;
        // position 1.5 should give 2.5 / 1000 = 0.0025.
        EXPECT_FLOAT_EQ(out[2 * i], static_cast<float>((c.positions[i] + 1.0) / 1000.0)) << i;
    }
    for (int i = static_cast<int>(c.positions.size()); i < frames; ++i) {
        EXPECT_EQ(out[2 * i], 0.0f) << i;
    }
    EXPECT_EQ(mixer.IsPlaying(id), c.playingAfter);
}

// At pitch 2 a 100-frame clip lasts 50 output frames, leaving 10 silent ones. At pitch 3 the
// 10-frame loop goes 0, 3, 6, 9, and then 12 wraps to 2 rather than restarting at 0, so the
// overshoot must be carried across the loop point.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioMixerPitch,
    ::testing::Values(
        PitchCase{"double speed ends early", 2.0f, 100, false, EveryOther(50), 10, false},
        PitchCase{"half speed interpolates", 0.5f, 100, false, {0, 0.5, 1, 1.5, 2, 2.5}, 0, true},
        PitchCase{"triple speed loop wraps", 3.0f, 10, true, {0, 3, 6, 9, 2, 5, 8}, 0, true}),
    [](const auto& info) { return media_test::CaseName(info.param.name); });

TEST_F(AudioMixerTest, ValuesAreClampedIntoRange) {
    const VoiceId id = mixer.CreateVoice();
    mixer.SetVolume(id, 1.5f);
    EXPECT_EQ(mixer.Volume(id), 1.0f);
    mixer.SetVolume(id, -2.0f);
    EXPECT_EQ(mixer.Volume(id), 0.0f);
    mixer.SetVolume(id, NAN);
    EXPECT_EQ(mixer.Volume(id), 0.0f);
    mixer.SetPitch(id, 100.0f);
    EXPECT_EQ(mixer.Pitch(id), AudioMixer::kMaxPitch);
    mixer.SetPitch(id, -1.0f);
    EXPECT_EQ(mixer.Pitch(id), 0.0f);
    // NaN resets the pitch to normal speed; the value before it was 0, so this is not just the old
    // value being kept.
    mixer.SetPitch(id, NAN);
    EXPECT_EQ(mixer.Pitch(id), 1.0f);
}

TEST_F(AudioMixerTest, OutputIsClippedAndScaledByMasterVolume) {
    auto loud = std::make_shared<AudioClip>("loud", std::vector<float>(200, 0.8f));
    mixer.Play(Voice(loud));
    mixer.Play(Voice(loud));
    EXPECT_EQ(Mix(1)[0], 1.0f);
    // The two voices add up to 1.6, which clips to 1 at full master volume. At 0.5 the result is
    // 0.8, which shows that the master volume is applied before clipping; the other order would
    // give 0.5.
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.8f);
}

TEST_F(AudioMixerTest, DeadIdsAnswerSafeValuesAndNeverReachAReusedSlot) {
    const VoiceId old = Voice(RampClip(100));
    mixer.DestroyVoice(old);
    // The old id must stay dead once a new voice exists, so the calls made through it below change
    // neither the new voice's state nor its volume of 1.
    const VoiceId reused = Voice(RampClip(100));
    EXPECT_NE(old, reused);
    EXPECT_FALSE(mixer.IsVoice(old));
    mixer.Play(old);
    mixer.SetVolume(old, 0.1f);
    EXPECT_FALSE(mixer.IsPlaying(reused));
    EXPECT_EQ(mixer.Volume(reused), 1.0f);
    EXPECT_EQ(mixer.Clip(old), nullptr);
    EXPECT_EQ(mixer.VoiceCount(), 1);
    mixer.DestroyVoice(0);
    mixer.DestroyVoice(old);
    EXPECT_EQ(mixer.VoiceCount(), 1);
}

TEST_F(AudioMixerTest, SetPositionIsClampedToTheClip) {
    const VoiceId id = Voice(RampClip(100));
    mixer.SetPosition(id, 40);
    // The voice is stopped, not paused, so UnPause() does nothing, and Play() then drops the
    // position that was set while stopped.
    mixer.UnPause(id);
    mixer.Play(id);
    EXPECT_EQ(mixer.Position(id), 0);
    // Set during playback, the position does hold: the next mixed frame is frame 40. Valid
    // positions run from 0 to the last frame, 99 here.
    mixer.SetPosition(id, 40);
    EXPECT_EQ(Mix(1)[0], RampLeft(40));
    mixer.SetPosition(id, 1000);
    EXPECT_EQ(mixer.Position(id), 99);
    mixer.SetPosition(id, -5);
    EXPECT_EQ(mixer.Position(id), 0);
}

TEST_F(AudioMixerTest, RecentSamplesShowWhatTheVoicePlayedAndSilenceAfter) {
    const VoiceId id = Voice(RampClip(1000), 0.5f);
    mixer.Play(id);
    Mix(20);
    std::vector<float> recent(8);
    ASSERT_TRUE(mixer.RecentSamples(id, recent));
    for (int k = 0; k < 8; ++k) {
        // After 20 frames the newest 8 are frames 12 to 19, oldest first, with the voice volume
        // applied. The expected values are those of the left channel.
        EXPECT_EQ(recent[k], RampLeft(12 + k) * 0.5f);
    }
    mixer.Pause(id);
    Mix(4);
    mixer.UnPause(id);
    Mix(2);
    ASSERT_TRUE(mixer.RecentSamples(id, recent));
    // Paused time is part of the history: frames 18 and 19, four silent frames from the pause,
    // then 20 and 21.
    const float expected[] = {RampLeft(18) * 0.5f, RampLeft(19) * 0.5f, 0, 0, 0, 0,
                              RampLeft(20) * 0.5f, RampLeft(21) * 0.5f};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(recent[k], expected[k]) << k;
    }
    std::vector<float> early(64);
    ASSERT_TRUE(mixer.RecentSamples(id, early));
    EXPECT_EQ(early[0], 0.0f) << "before the first mix nothing was played";
    EXPECT_FALSE(mixer.RecentSamples(12345, recent));
}

// Runs under the sanitizers: voices change and die while another thread mixes, as the audio
// device's thread does.
TEST_F(AudioMixerTest, MixingThreadAndMainThreadShareTheMixer) {
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> out(512);
        while (!done) {
            mixer.Mix(out.data(), 256);
        }
    });
    for (int round = 0; round < 200; ++round) {
        const VoiceId id = Voice(RampClip(64), 0.5f, round % 2 == 0);
        mixer.Play(id);
        mixer.SetClip(id, RampClip(32));
        // SetClip() stopped the voice, so it is started again; DestroyVoice() then meets a voice
        // that may still be playing on the other thread.
        mixer.Play(id);
        mixer.DestroyVoice(id);
    }
    // The flag must be set before join(), or the mixing loop would never end and the test would
    // hang.
    done = true;
    device.join();
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

} // namespace
} // namespace engine
