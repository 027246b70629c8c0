/*
 * Turns a block of time samples into one magnitude per bin with kiss_fftr, zeroing the bins first
 * and checking both sizes before the transform is set up.
 */
#include "engine/audio/AudioSpectrum.h"

#include "engine/core/Log.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct FftConfigFree {
    void operator()(kiss_fftr_state* config) const { kiss_fftr_free(config); }
};

} // namespace

bool AudioSpectrum::IsValidBinCount(std::size_t bins) {
    // A power of two has a single set bit, so 64 & 63 is 0 while 96 & 95 leaves 64.
    return bins >= kMinBins && bins <= kMaxBins && (bins & (bins - 1)) == 0;
}

bool AudioSpectrum::Compute(std::span<const float> samples, std::span<float> bins) {
    std::fill(bins.begin(), bins.end(), 0.0f);
    if (!IsValidBinCount(bins.size())) {
        Log::ErrorF("Audio: spectrum of {} bins asked; use a power of two from {} to {}",
                    bins.size(), kMinBins, kMaxBins);
        return false;
    }
    if (samples.size() != bins.size() * 2) {
        Log::ErrorF("Audio: spectrum of {} bins needs {} samples, got {}", bins.size(),
                    bins.size() * 2, samples.size());
        return false;
    }
    const int size = static_cast<int>(samples.size());
    std::unique_ptr<kiss_fftr_state, FftConfigFree> config(
        kiss_fftr_alloc(size, 0, nullptr, nullptr));
    if (!config) {
        Log::Error("Audio: could not set up the spectrum transform");
        return false;
    }
    // A real transform of 128 samples yields 65 values, so the vector needs one more place than
    // the 64 bins; the loop below leaves out the last, at half the sample rate.
    std::vector<kiss_fft_cpx> frequencies(static_cast<std::size_t>(size / 2 + 1));
    kiss_fftr(config.get(), samples.data(), frequencies.data());
    const float scale = 1.0f / static_cast<float>(bins.size());
    for (std::size_t k = 0; k < bins.size(); ++k) {
        bins[k] = std::hypot(frequencies[k].r, frequencies[k].i) * scale;
    }
    return true;
}

} // namespace engine
