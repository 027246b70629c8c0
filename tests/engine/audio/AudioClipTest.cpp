/*
 * Checks how sound data becomes the interleaved stereo samples at kAudioSampleRate that the mixer
 * takes, from raw PCM, WAV bytes, Ogg files and asset sources. The resampler is tested alone
 * first, then through AudioClip, which passes decoded audio on to it. Refused input gives a null
 * clip and an error in the log that names the sound, so those tests hold a LogCapture while they
 * call. WAV data is built in memory, while the Ogg tests need ffmpeg on the machine.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioResampler.h"
#include "engine/audio/OggDecoder.h"
#include "engine/core/AssetSource.h"
#include "tests/engine/audio/MediaTestKit.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

// Compared with exact equality: input already in the mixer's format must not pick up rounding from
// an interpolation step.
TEST(AudioResampler, MixerRateStereoIsCopiedBitForBit) {
    PcmBuffer pcm{2, kAudioSampleRate, {0.1f, -0.2f, 0.3f, -0.4f}};
    EXPECT_EQ(AudioResampler::ToMixerFormat(pcm), pcm.samples);
}

// A mono sample goes to both left and right. With three channels the first two are kept as they
// are, not mixed with the third.
TEST(AudioResampler, MonoIsDoubledAndExtraChannelsDropped) {
    EXPECT_EQ(AudioResampler::ToMixerFormat({1, kAudioSampleRate, {0.5f, -0.5f}}),
              (std::vector<float>{0.5f, 0.5f, -0.5f, -0.5f}));
    EXPECT_EQ(AudioResampler::ToMixerFormat({3, kAudioSampleRate, {0.1f, 0.2f, 0.3f}}),
              (std::vector<float>{0.1f, 0.2f}));
}

TEST(AudioResampler, HalfRateInterpolatesBetweenFrames) {
    // Each output frame advances half an input frame: 0, 0.5, 1, 0.75, 0.5, and then 0.5 again
    // because no later frame exists to blend with. Each value appears twice because the input is
    // mono.
    const std::vector<float> out =
        AudioResampler::ToMixerFormat({1, kAudioSampleRate / 2, {0.0f, 1.0f, 0.5f}});
    // Three frames at 24 kHz last as long as six at 48 kHz; the last holds at the end.
    EXPECT_EQ(out, (std::vector<float>{0.0f, 0.0f, 0.5f, 0.5f, 1.0f, 1.0f, 0.75f, 0.75f, 0.5f, 0.5f,
                                       0.5f, 0.5f}));
}

TEST(AudioResampler, LengthInSecondsIsKept) {
    const PcmBuffer pcm{1, 44100, std::vector<float>(44100)};
    // One second in stays one second out. The size counts samples, not frames, hence the factor of
    // two for stereo.
    EXPECT_EQ(AudioResampler::ToMixerFormat(pcm).size(), 2u * kAudioSampleRate);
}

TEST(AudioClip, FromWavBytesDecodesAndResamples) {
    media_test::WavSpec spec;
    spec.channels = 1;
    spec.sampleRate = 24000;
    // 2400 frames at 24000 per second last 0.1 seconds, which makes 4800 frames at the mixer's
    // rate. The sample check allows a small error because 16-bit storage rounds 0.5.
    spec.data = media_test::Pcm16(std::vector<float>(2400, 0.5f));
    const auto clip = AudioClip::FromBytes(media_test::MakeWav(spec), "half.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "half.wav");
    EXPECT_EQ(clip->FrameCount(), 4800);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.1);
    EXPECT_NEAR(clip->Samples()[1], 0.5f, 1e-4f);
}

TEST(AudioClip, UnknownBytesAreRefused) {
    testing::LogCapture log;
    // These bytes begin like an ID3 tag, which is neither a WAV nor an Ogg signature.
    const std::vector<std::uint8_t> bytes{'I', 'D', '3', 4, 0, 0};
    EXPECT_EQ(AudioClip::FromBytes(bytes, "song.mp3"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "song.mp3"));
}

TEST(AudioClip, FromPcmRefusesInconsistentLayouts) {
    testing::LogCapture log;
    // Three samples cannot be split into whole stereo frames. The next two cases fail on a channel
    // count of zero and on a sample rate that is too low, and each refusal logs one error.
    EXPECT_EQ(AudioClip::FromPcm({2, 48000, {0.1f, 0.2f, 0.3f}}, "odd"), nullptr);
    EXPECT_EQ(AudioClip::FromPcm({0, 48000, {}}, "none"), nullptr);
    EXPECT_EQ(AudioClip::FromPcm({1, 1000, {0.1f}}, "slow"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

// An asset source held in memory, which tests fill through the public map. Its label becomes the
// prefix of clip names, as in "test:sounds/pop.wav". List stays empty whatever the map holds, so
// files are found by exact name alone.
class MapSource : public AssetSource {
public:
    std::string Label() const override { return "test"; }
    bool Exists(std::string_view name) const override { return files.count(std::string(name)); }
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const override {
        // The map's default ordering compares std::string keys, so the view has to be turned into
        // a string for the lookup.
        auto it = files.find(std::string(name));
        if (it == files.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    std::vector<std::string> List() const override { return {}; }

    std::map<std::string, std::vector<std::uint8_t>> files;
};

TEST(AudioClip, LoadsFromAnAssetSourceAndNamesTheSourceInErrors) {
    MapSource source;
    media_test::WavSpec spec;
    spec.data = media_test::Pcm16({0.25f, -0.25f});
    source.files["sounds/pop.wav"] = media_test::MakeWav(spec);
    const auto clip = AudioClip::Load(source, "sounds/pop.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "test:sounds/pop.wav");

    // Capturing starts after the successful load, so the error found below belongs to the missing
    // file.
    testing::LogCapture log;
    EXPECT_EQ(AudioClip::Load(source, "sounds/missing.wav"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "test:sounds/missing.wav"));
}

// A loaded clip keeps its file bytes until something needs its samples.
TEST(AudioClip, LoadedClipsDecodeWhenFirstNeeded) {
    MapSource source;
    media_test::WavSpec spec;
    spec.channels = 1;
    spec.data = media_test::Pcm16(std::vector<float>(4800, 0.5f));
    source.files["sounds/pop.wav"] = media_test::MakeWav(spec);
    std::vector<std::uint8_t> damaged = media_test::MakeWav(spec);
    damaged.resize(30); // the header's first bytes, no format chunk
    source.files["sounds/cut.wav"] = damaged;
    source.files["sounds/text.wav"] = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};

    const auto clip = AudioClip::Load(source, "sounds/pop.wav");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->IsDecoded());
    // The order of these checks matters: Samples leaves the clip undecoded and returns nothing,
    // while the Length call after it triggers the decoding. Asking for the length first would hide
    // the difference.
    EXPECT_TRUE(clip->Samples().empty()) << "the mixer never decodes";
    EXPECT_NEAR(clip->Length(), 0.1, 1e-6);
    EXPECT_TRUE(clip->IsDecoded());
    EXPECT_EQ(clip->FrameCount(), 4800);
    EXPECT_FLOAT_EQ(clip->Samples()[0], clip->Samples()[1]) << "mono is doubled";

    testing::LogCapture log;
    EXPECT_EQ(AudioClip::Load(source, "sounds/text.wav"), nullptr) << "refused on its first bytes";
    // Drops the messages of the refused text file, so that the next check sees just what loading
    // the cut file logs.
    log.Clear();
    // Thirty bytes still hold the signature that loading looks at, so the clip is created without
    // an error. The damage comes to light in Decode, which logs it and leaves a usable clip of
    // length 0.
    const auto cut = AudioClip::Load(source, "sounds/cut.wav");
    ASSERT_TRUE(cut);
    EXPECT_FALSE(log.HasErrors());
    cut->Decode();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "test:sounds/cut.wav"));
    EXPECT_EQ(cut->Length(), 0.0) << "plays as silence";
}

// Ogg files are made with the ffmpeg command line at test time.
class OggClipTest : public ::testing::Test {
protected:
    std::vector<std::uint8_t> MakeOgg(const std::string& source, const std::string& name) {
        const auto path = folder.Path() / name;
        // A fatal assertion cannot be used in a function that returns a value, so after a failed
        // ffmpeg run the code still goes on to read the file.
        EXPECT_TRUE(media_test::RunFfmpeg("-f lavfi -i \"" + source + "\" -c:a libvorbis \"" +
                                          path.string() + "\""))
            << "ffmpeg could not make " << name;
        return media_test::ReadFile(path);
    }

    testing::TempFolder folder;
};

TEST_F(OggClipTest, DecodesVorbisAtItsRateAndResamplesTo48k) {
    const auto bytes = MakeOgg("sine=frequency=1000:sample_rate=44100:duration=0.5", "sine.ogg");
    const auto pcm = OggDecoder::Decode(bytes, "sine.ogg");
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->sampleRate, 44100);
    // Half a second at 44100 is 22050 frames; the clip made from the same bytes has 24000 after
    // resampling.
    EXPECT_EQ(pcm->FrameCount(), 22050);

    const auto clip = AudioClip::FromBytes(bytes, "sine.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->FrameCount(), kAudioSampleRate / 2);
    float peak = 0.0f;
    for (float sample : clip->Samples()) {
        peak = std::max(peak, std::abs(sample));
    }
    // ffmpeg's sine source has amplitude 1/8.
    EXPECT_NEAR(peak, 0.125f, 0.01f);
}

TEST_F(OggClipTest, DamagedStreamIsRefused) {
    auto bytes = MakeOgg("sine=frequency=440:sample_rate=48000:duration=2", "long.ogg");
    ASSERT_GT(bytes.size(), 4000u);
    testing::LogCapture log;
    // A broken page in the middle leaves a hole that must not pass as a shorter sound.
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 200; ++i) {
        // XOR with a nonzero value changes each of the 200 bytes. Ogg pages carry a checksum, so
        // the damaged page no longer matches its own.
        bytes[i] ^= 0x5A;
    }
    EXPECT_EQ(AudioClip::FromBytes(bytes, "long.ogg"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "long.ogg"));
}

TEST_F(OggClipTest, CutOffFilesAreRefused) {
    const auto good = MakeOgg("sine=frequency=440:sample_rate=48000:duration=2", "cut.ogg");
    // The whole file must load first; otherwise the refusals below could come from a bad file and
    // not from the cuts.
    ASSERT_TRUE(AudioClip::FromBytes(good, "cut.ogg"));
    // Cut in the headers, in the audio, and just before the end (which would otherwise decode
    // to a clip that silently lacks its last page).
    for (std::size_t cut : {std::size_t{4}, std::size_t{40}, good.size() / 2, good.size() - 20}) {
        // A fresh capture for each cut keeps the error of one length from satisfying the check of
        // the next.
        testing::LogCapture log;
        const std::vector<std::uint8_t> cutBytes(good.begin(), good.begin() + cut);
        EXPECT_EQ(AudioClip::FromBytes(cutBytes, "cut.ogg"), nullptr) << cut;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cut.ogg"));
    }
}

} // namespace
} // namespace engine
