/*
 * Drives AudioSource components through a headless app and checks them by what is heard and by the
 * play state they report. The fixture writes a small resource folder, starts a harness on it and
 * taps the shared AudioSystem, appending each mixed block to heard. A test adds sources, starts
 * them and calls Step(), which mixes 800 frames a step, so positions can be checked to the frame.
 * Later tests cover activation, destruction, scene loading and the spectrum of a single source.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "tests/engine/audio/MediaTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Headless apps clock the mixer by frame time: each 1/60 s frame mixes 800 frames.
constexpr int kFramesPerStep = kAudioSampleRate / 60;

std::shared_ptr<AudioClip> ConstantClip(float left, float right, int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        samples[2 * i] = left;
        samples[2 * i + 1] = right;
    }
    return std::make_shared<AudioClip>("constant", std::move(samples));
}

// Frame i holds i / 100000 on both sides, so a sample tells where playback was.
std::shared_ptr<AudioClip> RampClip(int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        samples[2 * i] = samples[2 * i + 1] = static_cast<float>(i) / 100000.0f;
    }
    return std::make_shared<AudioClip>("ramp", std::move(samples));
}

// Built-in resources for the scene tests: a WAV file and two scenes.
struct SceneResources {
    SceneResources() {
        media_test::WavSpec wav;
        // 4800 stereo frames, or 0.1 s at the default 48000 Hz; the scene document test checks
        // this count after loading.
        wav.data = media_test::Pcm16(std::vector<float>(2 * 4800, 0.5f));
        const auto bytes = media_test::MakeWav(wav);
        folder.Write("sounds/beep.wav",
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        folder.Write("scenes/Sound.json", R"({ "objects": [ { "name": "Speaker", "components": [
            { "class": "engine::AudioSource", "fields": { "m_clip": "sounds/beep.wav",
              "m_volume": 0.5, "m_loop": true, "m_playOnEnable": true } } ] } ] })");
        folder.Write("scenes/Next.json", R"({ "objects": [ { "name": "Thing" } ] })");
    }
    // Members are initialised before the constructor body runs, so the folder is there when the
    // files are written.
    testing::TempFolder folder{"pemlo-audio-res"};
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::Instance().SetOutputTap([this](std::span<const float> block) {
            heard.insert(heard.end(), block.begin(), block.end());
        });
    }
    // AudioSystem is a singleton that outlives the fixture, and the tap captures this, so the tap
    // must go before heard is destroyed.
    void TearDown() override { AudioSystem::Instance().SetOutputTap(nullptr); }

    AudioSource* AddSource(GameObject& object, std::shared_ptr<AudioClip> clip, float volume) {
        auto* source = object.AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetVolume(volume);
        return source;
    }
    testing::HarnessOptions Options() {
        testing::HarnessOptions options;
        options.resourceFolder = resources.folder.Path();
        return options;
    }

    // Has to stay above harness: Options() reads the folder path while harness is being
    // initialised, and members are initialised in declaration order.
    SceneResources resources;
    testing::Harness harness{Options()};
    std::vector<float> heard;
};

TEST_F(AudioSourceTest, TwoSourcesOnOneObjectSumExactly) {
    GameObject* object = harness.CreateObject("Speaker");
    AudioSource* first = AddSource(*object, ConstantClip(0.25f, -0.5f, 10000), 0.5f);
    AudioSource* second = AddSource(*object, ConstantClip(0.125f, 0.375f, 10000), 0.8f);
    first->Play();
    second->Play();
    // Drops whatever was heard during setup, so that index 0 is the first sample of the next step.
    heard.clear();
    harness.Step();
    ASSERT_EQ(heard.size(), 2u * kFramesPerStep);
    // Left is 0.125 + 0.1 = 0.225 and right is -0.25 + 0.3 = 0.05; the different values per side
    // would expose swapped channels.
    const float left = 0.25f * 0.5f + 0.125f * 0.8f;
    const float right = -0.5f * 0.5f + 0.375f * 0.8f;
    for (int i = 0; i < kFramesPerStep; ++i) {
        ASSERT_EQ(heard[2 * i], left) << i;
        ASSERT_EQ(heard[2 * i + 1], right) << i;
    }
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_NEAR(first->Time(), 1.0f / 60.0f, 1e-6f);
}

TEST_F(AudioSourceTest, PauseAndUnPauseResumeAtTheSameSample) {
    GameObject* object = harness.CreateObject("Speaker");
    AudioSource* source = AddSource(*object, RampClip(48000), 1.0f);
    source->Play();
    harness.Step(3);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Three steps put the position at 2400, so the first sample after resuming is 2400 / 100000 =
    // 0.024. The five paused steps must not move it.
    const long long pausedAt = source->TimeSamples();
    EXPECT_EQ(pausedAt, 3 * kFramesPerStep);
    harness.Step(5);
    EXPECT_EQ(source->TimeSamples(), pausedAt);
    source->UnPause();
    heard.clear();
    harness.Step();
    EXPECT_EQ(heard[0], static_cast<float>(pausedAt) / 100000.0f);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndNonLoopingEnds) {
    GameObject* object = harness.CreateObject("Speaker");
    AudioSource* looping = AddSource(*object, RampClip(1000), 1.0f);
    looping->SetLoop(true);
    AudioSource* once = AddSource(*object, RampClip(1000), 1.0f);
    looping->Play();
    once->Play();
    harness.Step(2);
    EXPECT_TRUE(looping->IsPlaying());
    // Two steps are 1600 frames: the loop wraps to 600, while the other source ends at 1000 and
    // reports time 0 again.
    EXPECT_EQ(looping->TimeSamples(), (2 * kFramesPerStep) % 1000);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->Time(), 0.0f);
    EXPECT_FLOAT_EQ(once->ClipLength(), 1000.0f / kAudioSampleRate);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnEnableStarts) {
    GameObject* object = harness.CreateObject("Speaker");
    AudioSource* source = AddSource(*object, RampClip(48000), 1.0f);
    source->SetPlayOnEnable(true);
    source->Play();
    harness.Step();
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Reactivating the object starts the source through play-on-enable, from frame 0 rather than
    // from the 800 reached before.
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying()) << "play-on-enable";
    EXPECT_EQ(source->TimeSamples(), 0);

    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "a disabled source stays silent";
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Warning, "disabled audio source"));
}

TEST_F(AudioSourceTest, DestroyingTheObjectFreesItsVoices) {
    AudioMixer& mixer = AudioSystem::Instance().Mixer();
    // The mixer is shared through the AudioSystem singleton, so voices are counted relative to
    // what is already there.
    const int before = mixer.VoiceCount();
    GameObject* object = harness.CreateObject("Speaker");
    AddSource(*object, RampClip(100), 1.0f);
    AudioSource* second = AddSource(*object, RampClip(100), 1.0f);
    // The voice id is copied now because second must not be used once the object is destroyed; the
    // Ref below tells whether the source still exists.
    const VoiceId voice = second->Voice();
    EXPECT_EQ(mixer.VoiceCount(), before + 2);
    Ref<AudioSource> handle(second);
    Destroy(object);
    harness.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(mixer.VoiceCount(), before);
    EXPECT_FALSE(mixer.IsVoice(voice));
}

TEST_F(AudioSourceTest, SourcesOnAPersistentObjectPlayOnAcrossSceneLoads) {
    GameObject* object = harness.CreateObject("AudioHandlerSceneInstance");
    harness.GetApp().Scenes().DontDestroyOnLoad(*object);
    AudioSource* source = AddSource(*object, RampClip(48000), 1.0f);
    source->SetLoop(true);
    source->Play();
    harness.Step(2);
    Ref<AudioSource> handle(source);
    ASSERT_TRUE(harness.LoadScene("Next"));
    harness.Step(2);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(handle->IsPlaying());
    // Two steps before the load and two after make 3200 frames, so playback neither restarts nor
    // skips across it.
    EXPECT_EQ(handle->TimeSamples(), 4 * kFramesPerStep);
}

TEST_F(AudioSourceTest, FieldsAndClipComeFromASceneDocument) {
    ASSERT_TRUE(harness.LoadScene("Sound"));
    // No Play() call is made: m_playOnEnable starts the source, and this one step brings it to
    // frame 800 of 4800.
    harness.Step();
    Scene* scene = harness.GetApp().Scenes().ActiveScene();
    ASSERT_NE(scene, nullptr);
    AudioSource* source = nullptr;
    for (GameObject* root : scene->Roots()) {
        // Keeps the first source found; later roots do not replace it.
        source = source ? source : root->GetComponent<AudioSource>();
    }
    ASSERT_NE(source, nullptr) << harness.Log().Text(LogLevel::Error);
    ASSERT_TRUE(source->Clip());
    EXPECT_EQ(source->Clip()->FrameCount(), 4800);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), kFramesPerStep);
}

TEST_F(AudioSourceTest, SpectrumOfOneSourceIgnoresTheOthers) {
    GameObject* object = harness.CreateObject("Speaker");
    auto sine = [](double frequency) {
        return std::make_shared<AudioClip>(
            "sine", media_test::Sine(frequency, 0.4, kAudioSampleRate, kAudioSampleRate));
    };
    AudioSource* low = AddSource(*object, sine(750.0), 1.0f);
    AudioSource* high = AddSource(*object, sine(3000.0), 1.0f);
    low->Play();
    high->Play();
    harness.Step();
    std::vector<float> bins(64);
    // 64 bins are 375 Hz apart, so 750 Hz peaks in bin 2 and 3000 Hz in bin 8. A value near zero
    // in bin 8 here shows that the other, equally loud source is kept out.
    ASSERT_TRUE(low->GetSpectrumData(bins));
    EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), 2);
    EXPECT_NEAR(bins[8], 0.0f, 1e-3f);
    ASSERT_TRUE(high->GetSpectrumData(bins));
    EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), 8);
}

} // namespace
} // namespace engine
