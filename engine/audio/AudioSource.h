#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <memory>
#include <span>

namespace engine {

// Plays one clip at a time on the object it sits on; an object may carry several. It owns a
// mixer voice for its whole life, so it keeps playing on a persistent object across scene
// loads. Disabling it (or deactivating its object) stops it.
class AudioSource : public Component {
    ENGINE_OBJECT(AudioSource, Component, "engine::AudioSource")
public:
    AudioSource() = default;
    ~AudioSource() override;

    // A new clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    // 0..1.
    void SetVolume(float volume);
    float Volume() const { return m_volume; }
    void SetLoop(bool loop);
    bool Loop() const { return m_loop; }
    // Playback speed, 0..AudioMixer::kMaxPitch.
    void SetPitch(float pitch);
    float Pitch() const { return m_pitch; }
    void SetPlayOnEnable(bool play) { m_playOnEnable = play; }
    bool PlayOnEnable() const { return m_playOnEnable; }

    // From the start, also when playing or paused. A disabled source (or one on an inactive
    // object) does not play and logs a warning.
    void Play();
    void Pause();
    // Resumes a paused source at the sample where it paused.
    void UnPause();
    void Stop();
    // A paused source is not playing.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Position in the clip, seconds; 0 once a clip that does not loop has ended.
    float Time() const;
    void SetTime(float seconds);
    long long TimeSamples() const;
    // The clip's length in seconds, 0 without a clip.
    float ClipLength() const;
    // What this source plays now: see AudioSpectrum (bins a power of two, 64 to 8192).
    bool GetSpectrumData(std::span<float> bins) const;

    VoiceId Voice() const { return m_voice; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    // Made on first need; documents set the fields before any hook, so they are applied here.
    VoiceId EnsureVoice();
    bool CanSound() const;
    void ReleaseVoice();

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_playOnEnable = false;
    VoiceId m_voice = 0;

    ENGINE_FIELDS(m_clip, m_volume, m_pitch, m_loop, m_playOnEnable)
    ENGINE_METHODS(Play, Pause, UnPause, Stop)
};

} // namespace engine
