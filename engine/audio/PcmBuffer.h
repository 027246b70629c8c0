#pragma once

#include <vector>

namespace engine {

// Decoded samples as a file holds them: interleaved floats in -1..1 at the file's own rate.
struct PcmBuffer {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;

    long long FrameCount() const {
        return channels > 0 ? static_cast<long long>(samples.size()) / channels : 0;
    }
};

} // namespace engine
