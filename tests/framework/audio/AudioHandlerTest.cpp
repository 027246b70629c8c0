#include "framework/audio/AudioHandler.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testing/Harness.h"
#include "framework/audio/MultiSourceChannel.h"
#include "framework/audio/SingleSourceChannel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace Kavri::AudioManager::test {
namespace {

// A mono 16-bit WAV of `seconds` of a quiet square wave at 48 kHz.
std::string Wav(double seconds) {
    // Cuts to whole frames of one 16-bit sample each: 0.2 s gives 9600 frames and 19200 bytes of
    // sound.
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * 48000);
    std::string bytes;
    // Both helpers append the value's bytes as they lie in memory, which matches WAV's
    // little-endian fields on a little-endian machine.
    auto u32 = [&bytes](std::uint32_t v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&bytes](std::uint16_t v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 is 36, plus 2 bytes
    // per frame.
    u32(36 + frames * 2);
    bytes += "WAVEfmt ";
    // The format block is 16 bytes long: PCM, one channel, 48000 frames per second, 96000 bytes
    // per second, 2 bytes per frame and 16 bits per sample. The two rates and the frame size must
    // agree with each other.
    u32(16);
    u16(1);
    u16(1);
    u32(48000);
    u32(96000);
    u16(2);
    u16(16);
    bytes += "data";
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The sign flips after 24 frames, so a period is 48 frames, or 1000 Hz at this rate. The
        // first half period is negative.
        u16(static_cast<std::uint16_t>((i / 24) % 2 ? 3000 : -3000));
    }
    return bytes;
}

struct Volumes : ISavedAudioVolumes {
    // The voice value lies above the allowed range on purpose for the start-up test, which expects
    // it clamped to 1.
    float bgm = 0.5f, sfx = 0.25f, voice = 2.0f;
    float bgmVolume() const override { return bgm; }
    float sfxVolume() const override { return sfx; }
    float voiceoverVolume() const override { return voice; }
};

class AudioHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("media/music_a.wav", Wav(2.0));
        folder.Write("media/music_b.wav", Wav(2.0));
        folder.Write("media/pop.wav", Wav(0.2));
        folder.Write("media/loop.wav", Wav(1.0));
        // Clip ids 0..3 stand for THEMESONG, BUTTON_MENU_PLAY, BUTTON_POP_OPEN, BUTTON_POP_CLOSE.
        folder.Write("assets/clips.json",
                     R"({ "class": "Kavri::AudioManager::SO_AudioClips", "name": "SO_AudioClips",
          "fields": {
            "channelList": [ { "channelName": "BGM", "type": "SINGLE_SOURCE_LOOP" },
                             { "channelName": "SFX", "type": "MULTI_SOURCE" },
                             { "channelName": "VOICE", "type": "SINGLE_SOURCE_NO_LOOP" },
                             { "channelName": "SFX_LOOP", "type": "SINGLE_SOURCE_LOOP" } ],
            "clipList": [ { "name": "THEMESONG", "clip": "media/music_a.wav", "channel": "BGM" },
                          { "name": "BUTTON_MENU_PLAY", "clip": "media/music_b.wav", "channel": "BGM" },
                          { "name": "BUTTON_POP_OPEN", "clip": "media/pop.wav", "channel": "SFX" },
                          { "name": "BUTTON_POP_CLOSE", "clip": "media/loop.wav", "channel": "SFX_LOOP" } ] } })");
        // Installed before the harness so that the volumes are there when the handler starts up.
        // The handler receives a pointer into this fixture and does not own it.
        AudioHandler::SetSavedVolumes([this]() -> ISavedAudioVolumes* { return &volumes; });
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        harness = std::make_unique<engine::testing::Harness>(options);
    }
    void TearDown() override {
        // The harness goes first, while the volumes its handler may ask for still exist; then the
        // callback that captured this fixture is cleared.
        harness.reset();
        AudioHandler::SetSavedVolumes(nullptr);
    }
    AudioHandler& Audio() { return AudioHandler::GetInstance(); }
    SingleSourceChannel& Music() {
        // The dereferenced cast holds because the table above gives BGM a single-source type;
        // changing that type would break it.
        return *dynamic_cast<SingleSourceChannel*>(Audio().Channel(EAudioChannel::BGM));
    }

    Volumes volumes;
    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
};

constexpr EAudioClip kMusicA = EAudioClip::THEMESONG;
constexpr EAudioClip kMusicB = EAudioClip::BUTTON_MENU_PLAY;
constexpr EAudioClip kPop = EAudioClip::BUTTON_POP_OPEN;
constexpr EAudioClip kLoop = EAudioClip::BUTTON_POP_CLOSE;

TEST_F(AudioHandlerTest, StartUpTakesTheSavedVolumesClampedAndLeavesLoopsAtOne) {
    EXPECT_FLOAT_EQ(Audio().GetChannelVolume(EAudioChannel::BGM), 0.5f);
    EXPECT_FLOAT_EQ(Audio().GetChannelVolume(EAudioChannel::SFX), 0.25f);
    EXPECT_FLOAT_EQ(Audio().GetChannelVolume(EAudioChannel::VOICE), 1.0f);
    // Saved volumes cover three channels. The loop channel has none and stays at full volume.
    EXPECT_FLOAT_EQ(Audio().GetChannelVolume(EAudioChannel::SFX_LOOP), 1.0f);
    ASSERT_TRUE(Audio().audioInSceneInstance);
    EXPECT_EQ(Audio().audioInSceneInstance->Name(), "AudioHandlerSceneInstance");
}

TEST_F(AudioHandlerTest, ChannelVolumesAreClamped) {
    struct Case {
        float set, expected;
    };
    for (const Case& c : {Case{1.5f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.3f, 0.3f}}) {
        Audio().SetChannelVolume(EAudioChannel::SFX, c.set);
        EXPECT_FLOAT_EQ(Audio().GetChannelVolume(EAudioChannel::SFX), c.expected) << c.set;
    }
    // An id without a channel leaves a log entry and changes nothing.
    Audio().SetChannelVolume(EAudioChannel::None, 0.5f);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error,
                                        "[AudioManager] Channel not found - None"));
}

TEST_F(AudioHandlerTest, TheSameClipIsNotStartedTwiceEvenWhenPaused) {
    Audio().Play(kMusicA);
    engine::AudioSource* first = Music().activeSource();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPlaying());
    Audio().Play(kMusicA);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Info, "Cannot play the same clip"));
    Audio().Pause(EAudioChannel::BGM);
    // The same message was logged a moment ago, so the log is emptied to make sure the next match
    // comes from the play on the paused clip.
    harness->Log().Clear();
    Audio().Play(kMusicA);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Info, "Cannot play the same clip"));
    EXPECT_TRUE(first->IsPaused());
    // A paused clip still counts as playing for this query, which fits the refusal above.
    EXPECT_TRUE(Audio().CheckAudioSourcePlaying(kMusicA));
}

TEST_F(AudioHandlerTest, APausedMusicSourceIsReusedForTheNextClip) {
    Audio().Play(kMusicA);
    engine::AudioSource* first = Music().activeSource();
    Audio().Pause(EAudioChannel::BGM);
    Audio().Play(kMusicB);
    // The channel has two sources, yet the next clip takes over the paused one instead of moving
    // to the other. The first clip then no longer counts as playing.
    EXPECT_EQ(Music().activeSource(), first);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(Music().Sources().size(), 2u);
    EXPECT_FALSE(Audio().CheckAudioSourcePlaying(kMusicA));
    EXPECT_TRUE(Audio().CheckAudioSourcePlaying(kMusicB));
}

TEST_F(AudioHandlerTest, FadeInReachesTheChannelVolumeLinearly) {
    Audio().Play(kMusicA, 1.0f);
    engine::AudioSource* source = Music().activeSource();
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    harness->StepSeconds(0.5);
    // Half of a one-second fade towards 0.5 gives 0.25. The volume rises by 0.5 per second, so the
    // tolerance of 0.03 allows about 0.06 s of timing difference.
    EXPECT_NEAR(source->Volume(), 0.25f, 0.03f);
    // Brings the total to 1.1 s, past the end of the fade, where the volume must be exactly the
    // channel's.
    harness->StepSeconds(0.6);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
}

// A fade ends at the channel's volume as it is when the fade ends, not as it was at the start.
TEST_F(AudioHandlerTest, AVolumeChangeDuringAFadeHolds) {
    struct Case {
        EAudioClip clip;
        EAudioChannel channel;
    };
    for (const Case& c : {Case{kMusicA, EAudioChannel::BGM}, Case{kPop, EAudioChannel::SFX}}) {
        SCOPED_TRACE(AudioChannelName(c.channel));
        Audio().SetChannelVolume(c.channel, 1.0f);
        // Goes to the channel directly because its Play returns the source, which the checks below
        // need for both channel types. The 0.15 s fade fits inside the 0.2 s effect.
        engine::AudioSource* source =
            Audio().Channel(c.channel)->Play(Audio().Clip(c.clip)->clip, 0.15f);
        ASSERT_NE(source, nullptr);
        harness->StepSeconds(0.05);
        // A third of the way in, a fade to 1.0 has reached about 0.33. The lower channel volume
        // must cap that at once, not when the fade ends.
        Audio().SetChannelVolume(c.channel, 0.2f);
        EXPECT_LE(source->Volume(), 0.2f + 1e-6f);
        harness->StepSeconds(0.05);
        // At 0.10 s a fade towards the new volume stands near 0.13, whereas one still aimed at 1.0
        // would be near 0.67.
        EXPECT_LT(source->Volume(), 0.2f) << "still fading";
        harness->StepSeconds(0.1);
        EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
        Audio().StopChannel(c.channel);
    }
}

TEST_F(AudioHandlerTest, FadedPauseEndsPausedAndVolumeReachesPausedSources) {
    Audio().Play(kMusicA);
    engine::AudioSource* source = Music().activeSource();
    Audio().Pause(EAudioChannel::BGM, 0.2f);
    harness->StepSeconds(0.3);
    EXPECT_TRUE(source->IsPaused());
    // The fade-out has ended and the source is paused, so this shows that a volume change is also
    // applied to a source that makes no sound.
    Audio().SetChannelVolume(EAudioChannel::BGM, 0.8f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
    Audio().UnPause(EAudioChannel::BGM);
    EXPECT_TRUE(source->IsPlaying());
}

// A resume that comes while a pause still fades out keeps the sound on, and a pause during a
// resume's fade-in ends paused: on the music's single source and the effects' pool alike.
TEST_F(AudioHandlerTest, APauseAndAResumeDuringTheOthersFadeEndAsTheLastAsked) {
    struct Case {
        EAudioChannel channel;
        bool resumeLast;
    };
    const Case cases[] = {{EAudioChannel::BGM, true},
                          {EAudioChannel::SFX, true},
                          {EAudioChannel::BGM, false},
                          {EAudioChannel::SFX, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AudioChannelName(c.channel)) +
                     (c.resumeLast ? ": resume during the pause" : ": pause during the resume"));
        Audio().SetChannelVolume(c.channel, 0.6f);
        // Both channels play the two-second music clip, because the 0.2 s effect would finish by
        // itself before the fades are over.
        engine::AudioSource* source =
            Audio().Channel(c.channel)->Play(Audio().Clip(kMusicB)->clip, 0.0f);
        ASSERT_NE(source, nullptr);
        if (!c.resumeLast) {
            Audio().Pause(c.channel);
            ASSERT_TRUE(source->IsPaused());
            Audio().UnPause(c.channel, 0.4f);
            harness->StepSeconds(0.1);
            // This pause ends at 0.1 + 0.2 = 0.3 s, while the resume it interrupts would have
            // ended at 0.4 s. A resume fade left running would finish last and undo the pause, so
            // the check waits until 0.7 s.
            Audio().Pause(c.channel, 0.2f);
            harness->StepSeconds(0.6);
            EXPECT_TRUE(source->IsPaused()) << "the resume's fade must not win";
            Audio().UnPause(c.channel);
        } else {
            Audio().Pause(c.channel, 0.4f);
            harness->StepSeconds(0.1);
            EXPECT_TRUE(source->IsPlaying()) << "still fading out";
            // The mirrored order: the resume is done at 0.3 s and the abandoned pause would have
            // landed at 0.4 s. The check at 0.7 s would find the source paused if that fade were
            // still alive.
            Audio().UnPause(c.channel, 0.2f);
            harness->StepSeconds(0.6);
            EXPECT_TRUE(source->IsPlaying()) << "the pause's end must not land after the resume";
            EXPECT_FLOAT_EQ(source->Volume(), 0.6f);
        }
        Audio().StopChannel(c.channel);
    }
}

TEST_F(AudioHandlerTest, EffectsOverlapOnAGrowingPool) {
    Audio().Play(kPop);
    Audio().Play(kPop);
    Audio().Play(kPop);
    auto* sfx = dynamic_cast<MultiSourceChannel*>(Audio().Channel(EAudioChannel::SFX));
    ASSERT_NE(sfx, nullptr);
    EXPECT_EQ(sfx->PoolSize(), 3u);
    // Waits beyond the 0.2 s length so that the three sources are free again.
    harness->StepSeconds(0.4);
    Audio().Play(kPop);
    EXPECT_EQ(sfx->PoolSize(), 3u) << "finished sources are reused";
    // A reserved source is already playing and belongs to the caller until Return, which stops it
    // and makes the reserved count drop.
    engine::AudioSource* reserved = sfx->Reserve(Audio().Clip(kPop)->clip);
    ASSERT_NE(reserved, nullptr);
    EXPECT_EQ(sfx->ReservedCount(), 1u);
    Audio().StopChannel(EAudioChannel::SFX);
    EXPECT_TRUE(reserved->IsPlaying()) << "stopping the channel leaves reserved sources";
    sfx->Return(reserved);
    EXPECT_FALSE(reserved->IsPlaying());
    EXPECT_EQ(sfx->ReservedCount(), 0u);
}

TEST_F(AudioHandlerTest, LoopOperationsOnlyForSingleSourceChannels) {
    harness->Log().Clear();
    // Pausing or stopping a clip of a pooled channel is ignored without a log entry; starting one
    // as a loop is reported as an error.
    Audio().PauseLoopSingleSource(kPop);
    Audio().StopLoopSingleSource(kPop);
    EXPECT_EQ(harness->Log().Entries().size(), 0u);
    Audio().PlayLoopSingleSource(kPop);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error,
                                        "This function only works for single source channel"));
    Audio().PlayLoopSingleSource(kLoop);
    EXPECT_TRUE(Audio().CheckAudioSourcePlaying(kLoop));
    Audio().PauseLoopSingleSource(kLoop);
    // The lookup finds the source while it is paused, and the same pointer then shows the resume
    // and the stop.
    engine::AudioSource* loop = Audio().GetAudio(kLoop);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->IsPaused());
    Audio().PlayLoopSingleSource(kLoop);
    EXPECT_TRUE(loop->IsPlaying()) << "resumes the paused loop instead of refusing it";
    Audio().StopLoopSingleSource(kLoop);
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(AudioHandlerTest, UnknownClipsAreLoggedAndIgnored) {
    // This id has no entry in the four-clip table. The error names the clip, and its length is
    // reported as zero.
    Audio().Play(EAudioClip::SFX_SOUND_TANUKI);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "SFX_SOUND_TANUKI"));
    EXPECT_FLOAT_EQ(Audio().GetAudioLength(EAudioClip::SFX_SOUND_TANUKI), 0.0f);
    EXPECT_NEAR(Audio().GetAudioLength(kPop), 0.2f, 0.001f);
}

TEST_F(AudioHandlerTest, ADeviceChangeRestartsPlayingLoopsFromTheStart) {
    Audio().Play(kMusicA);
    engine::AudioSource* source = Music().activeSource();
    harness->StepSeconds(0.5);
    ASSERT_GT(source->Time(), 0.3f);
    SDL_Event event;
    // Clears the fields this test does not set, so the handler reads no leftover stack data.
    std::memset(&event, 0, sizeof(event));
    event.type = SDL_AUDIODEVICEADDED;
    // Zero marks an output device; a capture device is flagged with a nonzero value.
    event.adevice.iscapture = 0;
    // Handed straight to the audio system, so the restart is complete when the call returns. No
    // step follows, which keeps the source's time close to zero.
    engine::AudioSystem::Instance().HandleEvent(event);
    EXPECT_LT(source->Time(), 0.05f);
    EXPECT_TRUE(source->IsPlaying());
}

} // namespace
} // namespace Kavri::AudioManager::test
