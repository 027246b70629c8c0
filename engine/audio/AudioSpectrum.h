#pragma once

#include <span>

namespace engine {

// Magnitude spectrum with a rectangular window. For N bins the transform runs over the last
// 2N samples; bin k is centred on k * sampleRate / (2N) Hz (375 Hz apart for 64 bins at
// 48 kHz) and holds |X_k| / N, so a sine of amplitude A centred on bin k (0 < k < N) reads A.
class AudioSpectrum {
public:
    static constexpr int kMinBins = 64;
    static constexpr int kMaxBins = 8192;

    // A power of two from kMinBins to kMaxBins.
    static bool IsValidBinCount(std::size_t bins);
    // `samples` holds 2 * bins.size() values, oldest first. Logs and answers false (bins
    // zeroed) when the sizes are not usable.
    static bool Compute(std::span<const float> samples, std::span<float> bins);
};

} // namespace engine
