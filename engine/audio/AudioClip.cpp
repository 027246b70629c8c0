/*
 * Turns WAV or Ogg Vorbis bytes into stereo samples in the mixer's format, at once or on demand.
 * FromBytes picks the decoder and FromPcm checks the layout and resamples; Deferred only
 * recognises the format and keeps the encoded bytes until Decode runs FromBytes on them. Clips
 * loaded through Assets take the deferred path, so a missing or unrecognised file fails on
 * loading, but damaged contents show up only at the first decode.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioResampler.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/AssetSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <optional>

namespace engine {

ENGINE_REGISTER(AudioClip)

namespace {

std::shared_ptr<Asset> LoadClip(const AssetSource& source, std::string_view name,
                                std::string& error) {
    const std::string label = source.Label() + ":" + std::string(name);
    std::optional<std::vector<std::uint8_t>> bytes = source.Read(name);
    if (!bytes) {
        error = "audio clip '" + label + "' not found";
        Log::ErrorF("Audio: clip '{}' not found", label);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip = AudioClip::Deferred(std::move(*bytes), label);
    if (!clip) {
        error = "audio clip '" + label + "' is neither WAV nor Ogg Vorbis";
    }
    return clip;
}

// The variable exists for its initialiser, which registers the loader during static
// initialisation.
const bool kLoaderRegistered = Assets::RegisterLoader(AudioClip::StaticType(), LoadClip);

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> stereoSamples)
    : m_samples(std::move(stereoSamples)) {
    SetName(std::move(name));
    // Two samples make one stereo frame, so an unpaired last one is dropped: 5 samples become 4,
    // or 2 frames.
    if (m_samples.size() % 2 != 0) {
        m_samples.pop_back();
    }
}

AudioClip::AudioClip(DeferredTag, std::string name, std::vector<std::uint8_t> encoded)
    : m_encoded(std::move(encoded)), m_decoded(false) {
    SetName(std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::vector<std::uint8_t> bytes, std::string name) {
    if (!WavDecoder::LooksLikeWav(bytes) && !OggDecoder::LooksLikeOgg(bytes)) {
        Log::ErrorF("Audio: '{}' is neither WAV nor Ogg Vorbis", name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(DeferredTag{}, std::move(name), std::move(bytes));
}

void AudioClip::Decode() const {
    if (IsDecoded()) {
        return;
    }
    const std::shared_ptr<AudioClip> decoded = FromBytes(m_encoded, Name());
    // On failure the sample list stays empty, yet the clip still counts as decoded below, so a
    // broken file is not tried again on every use.
    if (decoded) {
        m_samples = std::move(decoded->m_samples);
    }
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(m_encoded);
    // Stored last, with release order: a thread that reads the flag as true with acquire order
    // also sees the finished samples.
    m_decoded.store(true, std::memory_order_release);
}

double AudioClip::Length() const {
    // The length comes from the decoded frames, so the first call on a deferred clip pays for the
    // whole decode.
    Decode();
    return static_cast<double>(FrameCount()) / kAudioSampleRate;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes,
                                                std::string name) {
    std::optional<PcmBuffer> pcm;
    if (WavDecoder::LooksLikeWav(bytes)) {
        pcm = WavDecoder::Decode(bytes, name);
    } else if (OggDecoder::LooksLikeOgg(bytes)) {
        pcm = OggDecoder::Decode(bytes, name);
    } else {
        Log::ErrorF("Audio: '{}' is neither WAV nor Ogg Vorbis", name);
    }
    if (!pcm) {
        return nullptr;
    }
    return FromPcm(*pcm, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(const PcmBuffer& pcm, std::string name) {
    // The channel range is tested first because the last test divides by it. That one refuses
    // incomplete frames, such as 7 samples in 2 channels.
    if (pcm.channels < 1 || pcm.channels > kAudioMaxFileChannels ||
        pcm.sampleRate < kAudioMinFileRate || pcm.sampleRate > kAudioMaxFileRate ||
        pcm.samples.size() % static_cast<std::size_t>(pcm.channels) != 0) {
        Log::ErrorF("Audio: '{}' has an unusable sample layout ({} channels at {} Hz)", name,
                    pcm.channels, pcm.sampleRate);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), AudioResampler::ToMixerFormat(pcm));
}

std::shared_ptr<AudioClip> AudioClip::Load(const AssetSource& source, std::string_view name) {
    return Assets::Load<AudioClip>(source, name);
}

} // namespace engine
