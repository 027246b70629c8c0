/*
 * Decodes Ogg fixtures and compares the samples with raw float references. references.json drives
 * the first test: for a file it gives the channel count and an ordered list of links, and the
 * position reached in the decoded buffer carries over from link to link. Two further tests cover
 * the step from a three-channel decode to a stereo clip, and the refusal of a chained file with a
 * damaged link.
 */
#include "engine/audio/OggDecoder.h"

#include "engine/audio/AudioClip.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/FixtureFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// Vorbis files that ffmpeg wrote, against what ffmpeg itself decodes from them
// (tests/fixtures/make_fixtures.py makes both).
namespace engine {
namespace {

const std::string kFolder = "audio/";

// The bytes are copied as the host stores floats; memcpy avoids the alignment and aliasing trouble
// of a pointer cast. A tail shorter than one float is cut off by the division.
std::vector<float> ReadFloats(const std::string& name) {
    const std::vector<std::uint8_t> bytes = fixture_files::Read(kFolder + name);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

TEST(OggDecoderFixtures, DecodeAsFfmpegDoesInWavChannelOrder) {
    const nlohmann::json references = fixture_files::Json(kFolder + "references.json");
    // A null value has no items, so without this stop the loop would run zero times and the test
    // would pass having compared nothing.
    ASSERT_TRUE(references.is_object()) << "missing audio fixtures";
    for (const auto& [file, expected] : references.items()) {
        SCOPED_TRACE(file);
        testing::LogCapture log;
        const auto pcm = OggDecoder::Decode(fixture_files::Read(kFolder + file), file);
        ASSERT_TRUE(pcm);
        const int channels = expected["channels"].get<int>();
        EXPECT_EQ(pcm->channels, channels);
        EXPECT_EQ(pcm->sampleRate, 48000);
        long long start = 0;
        for (const nlohmann::json& link : expected["links"]) {
            const std::vector<float> reference = ReadFloats(link["reference"]);
            const long long frames = link["frames"].get<long long>();
            // ffmpeg drops each stream's last block; what it gives starts the link exactly.
            ASSERT_GT(reference.size(), static_cast<std::size_t>(frames * channels / 2));
            ASSERT_LE(reference.size(), static_cast<std::size_t>(frames * channels));
            // Keeps the indexing below in range: the reference is at most frames * channels long,
            // and the link starts at start * channels.
            ASSERT_LE((start + frames) * channels, static_cast<long long>(pcm->samples.size()));
            float worst = 0.0f;
            for (std::size_t i = 0; i < reference.size(); ++i) {
                const float ours = pcm->samples[static_cast<std::size_t>(start * channels) + i];
                worst = std::max(worst, std::abs(ours - reference[i]));
            }
            EXPECT_LT(worst, 1e-4f) << link["reference"];
            start += frames;
        }
        // start is now the sum of the link lengths, so missing or extra frames show here.
        EXPECT_EQ(pcm->FrameCount(), start);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

TEST(OggDecoderFixtures, ThreeChannelClipPlaysLeftAndRightNotCentre) {
    const std::vector<float> reference = ReadFloats("three_channels.f32");
    const auto clip = AudioClip::FromBytes(fixture_files::Read(kFolder + "three_channels.ogg"),
                                           "three_channels.ogg");
    ASSERT_TRUE(clip);
    const std::span<const float> stereo = clip->Samples();
    const std::size_t frames = reference.size() / 3;
    ASSERT_GE(stereo.size(), frames * 2);
    float worst = 0.0f;
    // Three samples per frame in the reference, two in the clip: frame 5 compares stereo[10] with
    // reference[15] and stereo[11] with reference[16]. reference[17], the centre, is left out.
    for (std::size_t i = 0; i < frames; ++i) {
        worst = std::max(worst, std::abs(stereo[2 * i] - reference[3 * i]));
        worst = std::max(worst, std::abs(stereo[2 * i + 1] - reference[3 * i + 1]));
    }
    EXPECT_LT(worst, 1e-4f);
}

// libvorbisfile, left to find a chained file's links itself, loses memory when a later link's
// header is damaged; the sanitizer build's leak checker watches this test.
TEST(OggDecoderFixtures, DamagedLaterLinkIsRefusedWithoutALeak) {
    testing::LogCapture log;
    const auto bytes = fixture_files::Read(kFolder + "chained_damaged_link.ogg");
    ASSERT_FALSE(bytes.empty());
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(OggDecoder::Decode(bytes, "chained_damaged_link.ogg"));
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "chained_damaged_link.ogg"), 3u);
}

} // namespace
} // namespace engine
