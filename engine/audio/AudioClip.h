#pragma once

#include "engine/audio/PcmBuffer.h"
#include "engine/core/Asset.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetSource;

// A sound decoded once to interleaved stereo floats at the mixer's rate. Its samples never
// change; it is shared between the asset registry and every voice that plays it. Loaded as an
// asset from WAV or Ogg Vorbis files ("sounds/pop.wav" in a document's asset field).
// Made on the main thread only (it is an engine object).
class AudioClip : public Asset {
    ENGINE_OBJECT(AudioClip, Asset, "engine::AudioClip")
public:
    AudioClip(std::string name, std::vector<float> stereoSamples);

    // WAV or Ogg Vorbis, told apart by their first bytes. Answers null (and logs) on bad bytes.
    static std::shared_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes,
                                                std::string name);
    static std::shared_ptr<AudioClip> FromPcm(const PcmBuffer& pcm, std::string name);
    // Through the asset registry, so the same file is decoded once while it is in use.
    static std::shared_ptr<AudioClip> Load(const AssetSource& source, std::string_view name);
    // Interleaved left, right.
    std::span<const float> Samples() const { return m_samples; }
    long long FrameCount() const { return static_cast<long long>(m_samples.size() / 2); }
    double Length() const;

private:
    std::vector<float> m_samples;
};

} // namespace engine
