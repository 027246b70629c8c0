/*
 * Builds test media in memory: sample vectors, WAV bytes and names for parameterised tests, plus a
 * thin wrapper for running ffmpeg. Samples from Sine() or a plain vector go through Pcm16() or
 * Float32() into WavSpec::data, and MakeWav() wraps that spec in a RIFF file. The Put functions
 * append fields to a byte vector, numbers in little-endian order, and keep no state between calls.
 */
#pragma once

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

// Helpers shared by the audio and video tests: generated sound, WAV files, and media made
// with the ffmpeg command line (into an engine::testing::TempFolder).
namespace media_test {

// A test-name-safe form of a case's label.
inline std::string CaseName(std::string name) {
    for (char& ch : name) {
        // The cast matters because isalnum() is undefined for negative char values. Labels must
        // stay distinct after the replacement, since GoogleTest rejects duplicate names.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened yields an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs ffmpeg quietly; `arguments` follow the usual command line. Answers whether it worked.
inline bool RunFfmpeg(const std::string& arguments) {
    // The arguments reach the shell as they are, so callers must quote paths with spaces; -y
    // overwrites existing output without asking.
    const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + arguments;
    return std::system(command.c_str()) == 0;
}

inline std::vector<float> Sine(double frequency, double amplitude, int frames, int rate,
                               int channels = 2) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2.0 * std::numbers::pi * frequency * i /
                                                  static_cast<double>(rate));
        for (int c = 0; c < channels; ++c) {
            samples[static_cast<std::size_t>(i) * channels + c] = static_cast<float>(value);
        }
    }
    return samples;
}

// A canonical WAV file; `sampleBytes` is the data chunk as given.
struct WavSpec {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 2;
    std::uint32_t sampleRate = 48000;
    std::uint16_t bits = 16;
    std::vector<std::uint8_t> data;
};

inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Low half first, so 0x12345678 becomes 78 56 34 12.
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    // One byte at a time: GCC 12 misreads a ranged insert here as an overflow.
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

inline std::vector<std::uint8_t> MakeWav(const WavSpec& spec) {
    std::vector<std::uint8_t> body;
    PutTag(body, "WAVE");
    PutTag(body, "fmt ");
    PutU32(body, 16);
    PutU16(body, spec.formatTag);
    PutU16(body, spec.channels);
    PutU32(body, spec.sampleRate);
    // With the defaults, 2 channels of 16 bits give 4 bytes a frame, and 48000 frames a second
    // make a byte rate of 192000.
    const std::uint32_t blockAlign = spec.channels * spec.bits / 8u;
    PutU32(body, spec.sampleRate * blockAlign);
    PutU16(body, blockAlign);
    PutU16(body, spec.bits);
    PutTag(body, "data");
    // This size leaves out the padding byte added below for odd data, while the RIFF size, taken
    // from the whole body, includes it.
    PutU32(body, static_cast<std::uint32_t>(spec.data.size()));
    body.insert(body.end(), spec.data.begin(), spec.data.end());
    if (spec.data.size() % 2 != 0) {
        body.push_back(0);
    }
    std::vector<std::uint8_t> file;
    PutTag(file, "RIFF");
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline std::vector<std::uint8_t> Pcm16(const std::vector<float>& samples) {
    std::vector<std::uint8_t> out;
    for (float sample : samples) {
        // Samples must lie within -1 to 1, as nothing clamps them here; 0.5 becomes 16383.5, which
        // lround() takes to 16384.
        const auto value = static_cast<std::int16_t>(std::lround(sample * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

inline std::vector<std::uint8_t> Float32(const std::vector<float>& samples) {
    std::vector<std::uint8_t> out(samples.size() * sizeof(float));
    // Copies the floats in host byte order, which matches WAV on little-endian machines.
    std::memcpy(out.data(), samples.data(), out.size());
    return out;
}

} // namespace media_test
