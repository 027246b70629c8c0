#pragma once

#include "engine/audio/PcmBuffer.h"
#include "engine/core/Asset.h"

#include <atomic>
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
    // The same, decoded when first needed (Decode, Length, or handing it to a source): a clip
    // table of hundreds of sounds costs their file bytes at start-up, not their samples. Only
    // the first bytes are checked here; a file that then fails to decode plays as silence, with
    // the error logged once.
    static std::shared_ptr<AudioClip> Deferred(std::vector<std::uint8_t> bytes, std::string name);
    static std::shared_ptr<AudioClip> FromPcm(const PcmBuffer& pcm, std::string name);
    // Through the asset registry, so the same file is decoded once while it is in use.
    static std::shared_ptr<AudioClip> Load(const AssetSource& source, std::string_view name);

    // Decodes a deferred clip now. Main thread only; the mixer never decodes.
    void Decode() const;
    bool IsDecoded() const { return m_decoded.load(std::memory_order_acquire); }
    // Interleaved left, right; empty until decoded.
    std::span<const float> Samples() const {
        return IsDecoded() ? std::span<const float>(m_samples) : std::span<const float>();
    }
    long long FrameCount() const {
        return IsDecoded() ? static_cast<long long>(m_samples.size() / 2) : 0;
    }
    // Decodes a deferred clip first.
    double Length() const;

private:
    struct DeferredTag {};

public:
    AudioClip(DeferredTag, std::string name, std::vector<std::uint8_t> encoded);

private:
    mutable std::vector<float> m_samples;
    mutable std::vector<std::uint8_t> m_encoded;
    mutable std::atomic<bool> m_decoded{true};
};

} // namespace engine
