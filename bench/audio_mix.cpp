// Mixing cost of a busy scene: 32 voices into one device block.
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kVoices = 32;
constexpr int kBlockFrames = 1024;

// One second of interleaved stereo with the same value left and right. A whole number of hertz
// fits whole cycles into that second, so the looped clip has no jump at its seam.
std::shared_ptr<const engine::AudioClip> ToneClip(double frequency) {
    std::vector<float> samples(static_cast<std::size_t>(engine::kAudioSampleRate) * 2);
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
        // The low level leaves headroom: 32 voices at volume 0.5 can add up to at most 32 * 0.02 *
        // 0.5 = 0.32.
        const auto value = static_cast<float>(
            0.02 * std::sin(2.0 * std::numbers::pi * frequency * i / engine::kAudioSampleRate));
        samples[2 * i] = value;
        samples[2 * i + 1] = value;
    }
    return std::make_shared<engine::AudioClip>("tone", std::move(samples));
}

void MixVoices(benchmark::State& state, bool pitched) {
    engine::AudioMixer mixer;
    for (int i = 0; i < kVoices; ++i) {
        const engine::VoiceId voice = mixer.CreateVoice();
        mixer.SetClip(voice, ToneClip(220.0 + 20.0 * i));
        mixer.SetLoop(voice, true);
        mixer.SetVolume(voice, 0.5f);
        if (pitched) {
            // Pitches run from 0.75 to 1.37 and step over 1.0 (0.99 at voice 12, 1.01 at voice
            // 13), so no voice plays at its original rate.
            mixer.SetPitch(voice, 0.75f + 0.02f * static_cast<float>(i));
        }
        mixer.Play(voice);
    }
    std::vector<float> block(kBlockFrames * 2);
    for (auto _ : state) {
        mixer.Mix(block.data(), kBlockFrames);
        benchmark::DoNotOptimize(block.data());
    }
    // An item is one output frame, however many voices went into it.
    state.SetItemsProcessed(state.iterations() * kBlockFrames);
    state.counters["voices"] = kVoices;
}

void BM_Mix32Voices(benchmark::State& state) {
    MixVoices(state, false);
}
void BM_Mix32VoicesPitched(benchmark::State& state) {
    MixVoices(state, true);
}

BENCHMARK(BM_Mix32Voices);
BENCHMARK(BM_Mix32VoicesPitched);

} // namespace
