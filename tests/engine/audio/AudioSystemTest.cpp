/*
 * Tests the AudioSystem singleton without a sound device, so Update() is what moves the mixer on
 * and each test controls time exactly. Tests create voices in the shared mixer, call Update() with
 * a number of seconds and then read the output tap, the frame counter or a voice's spectrum. The
 * remaining tests feed hand-made SDL events to HandleEvent() and watch what subscribers receive.
 * Since the singleton carries over from test to test, the fixture removes the tap and its voices
 * afterwards.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSpectrum.h"
#include "tests/engine/audio/MediaTestKit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override { system.Start(); }
    void TearDown() override {
        // The taps capture locals of the test body, which are gone by now, so the tap must not
        // outlive the test.
        system.SetOutputTap(nullptr);
        for (VoiceId id : voices) {
            system.Mixer().DestroyVoice(id);
        }
    }
    VoiceId Voice(std::vector<float> stereo, bool loop = false) {
        const VoiceId id = system.Mixer().CreateVoice();
        system.Mixer().SetClip(id, std::make_shared<AudioClip>("signal", std::move(stereo)));
        system.Mixer().SetLoop(id, loop);
        voices.push_back(id);
        return id;
    }

    AudioSystem& system = AudioSystem::Instance();
    std::vector<VoiceId> voices;
};

TEST_F(AudioSystemTest, DummyDriverLeavesTheClockToTheLoop) {
    EXPECT_TRUE(system.IsStarted());
    EXPECT_FALSE(system.HasDevice());
}

TEST_F(AudioSystemTest, UpdateMixesTheFramesOfEachStepWithoutDrift) {
    long long tapped = 0;
    system.SetOutputTap([&](std::span<const float> block) {
        tapped += static_cast<long long>(block.size()) / kAudioChannels;
    });
    const std::uint64_t before = system.Mixer().MixedFrames();
    for (int frame = 0; frame < 600; ++frame) {
        // 1/60 s has no exact binary value, so dropping a fraction of a frame at each step would
        // add up over 600 steps. Exactly 800 frames a step are expected, 480000 in all.
        system.Update(1.0 / 60.0);
    }
    EXPECT_EQ(system.Mixer().MixedFrames() - before, 600u * 800u);
    EXPECT_EQ(tapped, 600 * 800);
}

TEST_F(AudioSystemTest, UpdateIgnoresUselessStepsAndCapsStalls) {
    const std::uint64_t before = system.Mixer().MixedFrames();
    system.Update(0.0);
    system.Update(-1.0);
    system.Update(NAN);
    system.Update(INFINITY);
    EXPECT_EQ(system.Mixer().MixedFrames(), before);
    system.Update(30.0);
    EXPECT_EQ(system.Mixer().MixedFrames() - before,
              static_cast<std::uint64_t>(AudioSystem::kMaxUpdateSeconds * kAudioSampleRate));
}

TEST_F(AudioSystemTest, TapHearsAPlayingVoice) {
    const VoiceId id = Voice(std::vector<float>(2 * 100, 0.25f));
    system.Mixer().Play(id);
    std::vector<float> heard;
    system.SetOutputTap([&](std::span<const float> block) {
        heard.insert(heard.end(), block.begin(), block.end());
    });
    // 0.02 s is 960 frames; the clip fills the first 100, its last right sample being at index
    // 199, and silence follows.
    system.Update(0.02);
    ASSERT_EQ(heard.size(), 2u * 960u);
    EXPECT_EQ(heard[0], 0.25f);
    EXPECT_EQ(heard[2 * 99 + 1], 0.25f);
    EXPECT_EQ(heard[2 * 100], 0.0f);
}

int PeakBin(std::span<const float> bins) {
    return static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
}

TEST_F(AudioSystemTest, SpectrumOfA1kHzSinePeaksInBin3) {
    // 64 bins over 128 samples are 375 Hz apart: 1 kHz lies between bins 2 and 3, nearer 3.
    const VoiceId id =
        Voice(media_test::Sine(1000.0, 0.8, kAudioSampleRate, kAudioSampleRate), true);
    system.Mixer().Play(id);
    system.Update(0.1);
    std::vector<float> bins(64);
    ASSERT_TRUE(system.GetSpectrum(id, bins));
    EXPECT_EQ(PeakBin(bins), 3);
    EXPECT_GT(bins[3], bins[2]);
    // 1000 / 375 = 2.67, so the distances are 0.33 to bin 3, 0.67 to bin 2 and 1.33 to bin 4,
    // which gives this ranking.
    EXPECT_GT(bins[2], bins[4]);
}

TEST_F(AudioSystemTest, SpectrumMagnitudeOfABinCentredSineIsItsAmplitudeTimesVolume) {
    // 750 Hz is exactly bin 2: two whole periods in every 128-sample window.
    const VoiceId id =
        Voice(media_test::Sine(750.0, 0.8, kAudioSampleRate, kAudioSampleRate), true);
    system.Mixer().SetVolume(id, 0.5f);
    system.Mixer().Play(id);
    system.Update(0.05);
    std::vector<float> bins(64);
    ASSERT_TRUE(system.GetSpectrum(id, bins));
    // Amplitude 0.8 times volume 0.5 is 0.4. Whole periods in the window leave no leakage, so the
    // other bins stay near zero.
    EXPECT_NEAR(bins[2], 0.4f, 1e-4f);
    for (int k = 0; k < 64; ++k) {
        if (k != 2) {
            EXPECT_NEAR(bins[k], 0.0f, 1e-4f) << "bin " << k;
        }
    }
}

TEST_F(AudioSystemTest, SpectrumOfAStoppedVoiceFallsSilent) {
    const VoiceId id =
        Voice(media_test::Sine(1000.0, 0.8, kAudioSampleRate, kAudioSampleRate), true);
    system.Mixer().Play(id);
    system.Update(0.05);
    system.Mixer().Stop(id);
    // Silence has to be mixed after Stop() to push the sine out of the 128 samples the spectrum
    // looks at.
    system.Update(0.05);
    std::vector<float> bins(64);
    ASSERT_TRUE(system.GetSpectrum(id, bins));
    EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);
}

TEST_F(AudioSystemTest, SpectrumRefusesUnusableSizes) {
    testing::LogCapture log;
    const VoiceId id = Voice(std::vector<float>(200, 0.5f));
    for (std::size_t size : {0u, 32u, 100u, 16384u}) {
        // Filled with 7 to show that a refused call still clears the bins. Sizes 64, in the tests
        // above, and 8192, below, are accepted.
        std::vector<float> bins(size, 7.0f);
        EXPECT_FALSE(system.GetSpectrum(id, bins)) << size;
        EXPECT_TRUE(std::all_of(bins.begin(), bins.end(), [](float v) { return v == 0.0f; }));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    std::vector<float> bins(8192);
    EXPECT_TRUE(system.GetSpectrum(id, bins));
}

SDL_Event DeviceEvent(Uint32 type, Uint32 which, bool capture) {
    SDL_Event event{};
    event.type = type;
    // For an added device SDL puts a device index here, for a removed one an instance id.
    event.adevice.which = which;
    event.adevice.iscapture = capture ? 1 : 0;
    return event;
}

TEST_F(AudioSystemTest, OutputDeviceEventsReachSubscribers) {
    std::vector<AudioDeviceChange> seen;
    const int id =
        system.SubscribeDeviceChange([&](const AudioDeviceChange& c) { seen.push_back(c); });
    EXPECT_TRUE(system.HandleEvent(DeviceEvent(SDL_AUDIODEVICEADDED, 3, false)));
    EXPECT_TRUE(system.HandleEvent(DeviceEvent(SDL_AUDIODEVICEREMOVED, 77, false)));
    // Capture events count as handled but are not passed on, so two entries are seen, not three.
    EXPECT_TRUE(system.HandleEvent(DeviceEvent(SDL_AUDIODEVICEADDED, 1, true)));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(system.HandleEvent(key));
    system.UnsubscribeDeviceChange(id);
    system.HandleEvent(DeviceEvent(SDL_AUDIODEVICEADDED, 3, false));

    ASSERT_EQ(seen.size(), 2u) << "capture devices are not output changes";
    EXPECT_TRUE(seen[0].added);
    EXPECT_FALSE(seen[1].added);
    EXPECT_FALSE(seen[1].reopened) << "a device we do not play on went away";
}

TEST_F(AudioSystemTest, UnsubscribingDuringADeliveryTakesEffectAfterIt) {
    int firstCalls = 0;
    int secondCalls = 0;
    int second = 0;
    // The lambda captures second by reference because its id is known only after the next
    // subscription. The first event still reaches both subscribers and the second event only this
    // one, hence 2 and 1 calls.
    const int first = system.SubscribeDeviceChange([&](const AudioDeviceChange&) {
        ++firstCalls;
        system.UnsubscribeDeviceChange(second);
    });
    second = system.SubscribeDeviceChange([&](const AudioDeviceChange&) { ++secondCalls; });
    system.HandleEvent(DeviceEvent(SDL_AUDIODEVICEADDED, 1, false));
    system.HandleEvent(DeviceEvent(SDL_AUDIODEVICEADDED, 1, false));
    system.UnsubscribeDeviceChange(first);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 1);
}

} // namespace
} // namespace engine
