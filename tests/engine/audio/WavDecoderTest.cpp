/*
 * Builds WAV files in memory and checks both what the decoder turns into floats and what it
 * refuses. Good samples go through MakeWav, while the extensible file is written by hand, chunk by
 * chunk. Apart from two raw byte lists, the bad cases start from one small valid file and damage
 * it, either in the spec before building or in the bytes afterwards. The byte edits rely on
 * MakeWav placing a 24-byte format chunk at offset 12 and the data chunk at 36.
 */
#include "engine/audio/WavDecoder.h"

#include "tests/engine/audio/MediaTestKit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using media_test::MakeWav;
using media_test::PutU16;
using media_test::PutU32;
using media_test::WavSpec;

// One mono decode: sample bytes as they lie in the file, and the floats they must become. The
// length of `expected` is also the sample count the decoder has to return.
struct SampleCase {
    const char* name;
    std::uint16_t tag;
    std::uint16_t bits;
    std::vector<std::uint8_t> data;
    std::vector<float> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SampleCase; without it a failure would print the struct as raw bytes.
void PrintTo(const SampleCase& c, std::ostream* out) {
    *out << c.name;
}

class WavSampleFormats : public ::testing::TestWithParam<SampleCase> {};

TEST_P(WavSampleFormats, DecodesToFloats) {
    const SampleCase& c = GetParam();
    WavSpec spec;
    spec.formatTag = c.tag;
    spec.channels = 1;
    spec.sampleRate = 22050;
    spec.bits = c.bits;
    spec.data = c.data;
    const auto pcm = WavDecoder::Decode(MakeWav(spec), c.name);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->sampleRate, 22050);
    // Stops on a length mismatch, since the loop indexes both vectors by the expected length.
    ASSERT_EQ(pcm->samples.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_FLOAT_EQ(pcm->samples[i], c.expected[i]) << "sample " << i;
    }
}

std::vector<std::uint8_t> FloatBytes(std::vector<float> values) {
    return media_test::Float32(values);
}

// Copies the doubles in host byte order, which matches WAV's little-endian samples on a
// little-endian machine.
std::vector<std::uint8_t> DoubleBytes(std::vector<double> values) {
    std::vector<std::uint8_t> out(values.size() * sizeof(double));
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

// Integer samples are divided by half their range. In s16, 00 80 is -32768 / 32768 = -1 and FF 7F
// is 32767 / 32768. In s24, 00 00 40 is 4194304 / 8388608 = 0.5. u8 is centred on 128, so 64
// becomes -64 / 128 = -0.5. The names pass through CaseName because GoogleTest allows no spaces in
// them.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavSampleFormats,
    ::testing::Values(
        SampleCase{"u8", 1, 8, {0, 128, 255, 64}, {-1.0f, 0.0f, 127 / 128.0f, -0.5f}},
        SampleCase{"s16",
                   1,
                   16,
                   {0x00, 0x80, 0x00, 0x00, 0xFF, 0x7F, 0x00, 0xC0},
                   {-1.0f, 0.0f, 32767 / 32768.0f, -0.5f}},
        SampleCase{"s24",
                   1,
                   24,
                   {0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x40},
                   {-1.0f, -1 / 8388608.0f, 0.5f}},
        SampleCase{"s32", 1, 32, {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x40}, {-1.0f, 0.5f}},
        SampleCase{"f32", 3, 32, FloatBytes({0.25f, -0.75f}), {0.25f, -0.75f}},
        // Non-finite samples would poison every mix they touch.
        SampleCase{"f32 nan", 3, 32, FloatBytes({NAN, INFINITY, 0.5f}), {0.0f, 0.0f, 0.5f}},
        SampleCase{"f64", 3, 64, DoubleBytes({0.125, -1.0}), {0.125f, -1.0f}}),
    [](const auto& info) { return media_test::CaseName(info.param.name); });

TEST(WavDecoder, ReadsExtensibleHeaderAndSkipsOtherChunks) {
    std::vector<std::uint8_t> body;
    media_test::PutTag(body, "WAVE");
    media_test::PutTag(body, "LIST");
    PutU32(body, 3); // odd size: padded to 4
    body.insert(body.end(), {'a', 'b', 'c', 0});
    media_test::PutTag(body, "fmt ");
    // 40 bytes: the 16 basic ones, a 2-byte extension length and the 22-byte extension that it
    // announces.
    PutU32(body, 40);
    PutU16(body, 0xFFFE);
    PutU16(body, 2);
    PutU32(body, 44100);
    PutU32(body, 44100 * 4);
    PutU16(body, 4);
    PutU16(body, 16);
    PutU16(body, 22);
    PutU16(body, 16);
    PutU32(body, 3);
    PutU16(body, 1); // sub-format: PCM
    // The rest of the 16-byte sub-format is zero here; the tag in its first two bytes has to be
    // enough for the decoder.
    body.insert(body.end(), 14, 0);
    media_test::PutTag(body, "data");
    PutU32(body, 4);
    // One stereo frame: 0x4000 is 16384 / 32768 = 0.5 on the left, 0xC000 is -0.5 on the right.
    body.insert(body.end(), {0x00, 0x40, 0x00, 0xC0});
    std::vector<std::uint8_t> file;
    media_test::PutTag(file, "RIFF");
    // The RIFF size counts what follows the size field, "WAVE" included, which is why the body
    // starts with that tag: 4 + 12 + 48 + 12 = 76 bytes.
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());

    const auto pcm = WavDecoder::Decode(file, "extensible");
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, 44100);
    EXPECT_EQ(pcm->samples, (std::vector<float>{0.5f, -0.5f}));
}

struct BadCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // A fragment the logged error must contain, not the whole message.
    const char* reason;
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

WavSpec GoodSpec() {
    WavSpec spec;
    spec.data = {1, 0, 2, 0, 3, 0, 4, 0};
    return spec;
}

// Edits the finished bytes, so the header can be made to contradict the contents. A plain function
// pointer is enough because the lambdas in the table capture nothing.
std::vector<std::uint8_t> Edited(void (*edit)(std::vector<std::uint8_t>&)) {
    std::vector<std::uint8_t> bytes = MakeWav(GoodSpec());
    edit(bytes);
    return bytes;
}

// Edits the spec before MakeWav runs, so the changed value goes into the build instead of being
// patched in later.
WavSpec With(void (*edit)(WavSpec&)) {
    WavSpec spec = GoodSpec();
    edit(spec);
    return spec;
}

// Byte offsets in MakeWav's layout.
constexpr std::size_t kRiffSize = 4, kFormatTag = 20, kChannels = 22, kBlockAlign = 32,
                      kDataSize = 40;

class WavBadBytes : public ::testing::TestWithParam<BadCase> {};

TEST_P(WavBadBytes, RefusedWithReason) {
    testing::LogCapture log;
    EXPECT_FALSE(WavDecoder::Decode(GetParam().bytes, "bad.wav"));
    // A refusal logs one error, not a chain of follow-up messages.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.wav"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().reason)) << log.Text(LogLevel::Error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WavBadBytes,
    ::testing::Values(
        BadCase{"empty", {}, "no RIFF/WAVE header"},
        BadCase{"not wave", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "header"},
        BadCase{"riff longer than file", Edited([](auto& b) { b[kRiffSize] = 200; }), "RIFF size"},
        BadCase{"truncated data", Edited([](auto& b) { b.pop_back(), b.pop_back(), b.pop_back(); }),
                "RIFF size"},
        BadCase{"data chunk past end", Edited([](auto& b) { b[kDataSize] = 100; }), "past the end"},
        BadCase{"data not whole frames", MakeWav(With([](WavSpec& s) { s.data.resize(6); })),
                "whole number"},
        BadCase{"compressed format", Edited([](auto& b) { b[kFormatTag] = 2; }),
                "unsupported sample format"},
        BadCase{"no channels", Edited([](auto& b) { b[kChannels] = 0; }), "channel count"},
        BadCase{"nine channels", MakeWav(With([](WavSpec& s) {
                    s.channels = 9;
                    // 18 bytes are nine 2-byte samples, one whole frame, so the channel count is
                    // left as the reason to refuse.
                    s.data.resize(18);
                })),
                "channel count"},
        BadCase{"rate too low", MakeWav(With([](WavSpec& s) { s.sampleRate = 100; })),
                "sample rate"},
        BadCase{"rate too high", MakeWav(With([](WavSpec& s) { s.sampleRate = 0xFFFFFFFF; })),
                "sample rate"},
        BadCase{"12 bits", MakeWav(With([](WavSpec& s) { s.bits = 12; })), "bits per sample"},
        BadCase{"float 16 bits", MakeWav(With([](WavSpec& s) {
                    // Tag 3 and 16 bits each decode in the format cases above; it is the pair that
                    // must be refused.
                    s.formatTag = 3;
                    s.bits = 16;
                })),
                "bits per sample"},
        BadCase{"block align lies", Edited([](auto& b) { b[kBlockAlign] = 3; }), "block size"},
        BadCase{"no data chunk", Edited([](auto& b) {
                    // Cutting at 36 removes the whole data chunk. The RIFF size becomes 36 - 8 =
                    // 28, so the size check passes and the missing chunk is what gets reported.
                    b.resize(36);
                    b[kRiffSize] = 28;
                }),
                "missing format or data"},
        BadCase{"data before format", Edited([](auto& b) {
                    // Swap the 24-byte format chunk and the data chunk.
                    std::vector<std::uint8_t> format(b.begin() + 12, b.begin() + 36);
                    std::vector<std::uint8_t> data(b.begin() + 36, b.end());
                    b.resize(12);
                    // The two chunks trade places and the length stays the same, so the RIFF size
                    // needs no change.
                    b.insert(b.end(), data.begin(), data.end());
                    b.insert(b.end(), format.begin(), format.end());
                }),
                "before the format"},
        BadCase{"two data chunks", Edited([](auto& b) {
                    std::vector<std::uint8_t> data(b.begin() + 36, b.end());
                    b.insert(b.end(), data.begin(), data.end());
                    // The repeated chunk lengthens the file, so the RIFF size is set again;
                    // otherwise it would not cover the second data chunk. The result has to fit in
                    // this one byte: 52 + 16 - 8 = 60.
                    b[kRiffSize] = static_cast<std::uint8_t>(b.size() - 8);
                }),
                "two data"}),
    [](const auto& info) { return media_test::CaseName(info.param.name); });

} // namespace
} // namespace engine
