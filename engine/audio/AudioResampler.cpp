/*
 * Converts decoded audio to stereo first and then, if the rates differ, interpolates linearly to
 * the mixer's rate, computing each position from the output index so that no rounding error builds
 * up.
 */
#include "engine/audio/AudioResampler.h"

#include "engine/audio/AudioFormat.h"

#include <cstdint>

namespace engine {
namespace {

std::vector<float> ToStereo(const PcmBuffer& pcm) {
    const long long frames = pcm.FrameCount();
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    for (long long i = 0; i < frames; ++i) {
        const float* in = pcm.samples.data() + i * pcm.channels;
        stereo[2 * i] = in[0];
        stereo[2 * i + 1] = pcm.channels > 1 ? in[1] : in[0];
    }
    return stereo;
}

} // namespace

std::vector<float> AudioResampler::ToMixerFormat(const PcmBuffer& pcm) {
    std::vector<float> stereo = ToStereo(pcm);
    if (pcm.sampleRate == kAudioSampleRate || stereo.empty()) {
        return stereo;
    }
    const std::int64_t inFrames = static_cast<std::int64_t>(stereo.size() / 2);
    const std::int64_t inRate = pcm.sampleRate;
    // Adding half the divisor rounds to the nearest frame: 44100 frames at 44100 Hz become 48000.
    // It also keeps the index of the last output frame inside the input.
    const std::int64_t outFrames = (inFrames * kAudioSampleRate + inRate / 2) / inRate;
    std::vector<float> out(static_cast<std::size_t>(outFrames) * 2);
    for (std::int64_t i = 0; i < outFrames; ++i) {
        // Exact source position as a whole frame plus a remainder in 1/kAudioSampleRate steps.
        const std::int64_t numerator = i * inRate;
        // At 22050 Hz output frame 3 gives 66150: index 1 and a fraction of 18150/48000, about
        // 0.378.
        const std::int64_t index = numerator / kAudioSampleRate;
        const float frac = static_cast<float>(numerator % kAudioSampleRate) / kAudioSampleRate;
        // The last input frame has no successor, so it is held.
        const std::int64_t next = index + 1 < inFrames ? index + 1 : inFrames - 1;
        for (int c = 0; c < 2; ++c) {
            const float a = stereo[2 * index + c];
            const float b = stereo[2 * next + c];
            out[2 * i + c] = a + (b - a) * frac;
        }
    }
    return out;
}

} // namespace engine
