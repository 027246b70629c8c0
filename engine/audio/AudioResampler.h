#pragma once

#include "engine/audio/PcmBuffer.h"

#include <vector>

namespace engine {

// Brings decoded samples to the mixer's form: stereo (mono doubled, more channels keep the
// first two, front left and right, since decoders hand channels over in WAV order) at the mixer's
// rate by linear interpolation. At the mixer's rate it only copies, so a 48 kHz file plays back bit
// for bit.
class AudioResampler {
public:
    static std::vector<float> ToMixerFormat(const PcmBuffer& pcm);
};

} // namespace engine
