#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace engine {

// Names a voice; 0 is never a voice. A destroyed voice's id stays dead (its slot is reused
// under a new generation), so a stale id is answered with safe values instead of another voice.
using VoiceId = std::uint64_t;

enum class VoiceState { Stopped, Playing, Paused };

// Sums every playing voice into float stereo at the mixer's rate. All calls are thread-safe:
// the audio device's callback mixes while the main thread changes voices.
// Mixing is exact: at pitch 1 each output sample is the float sum, in voice creation order, of
// clip sample times voice volume (times the master volume when it is not 1), clamped to -1..1.
class AudioMixer {
public:
    // Samples of channel 0 each voice keeps for spectrum reads.
    static constexpr int kHistoryFrames = 16384;
    static constexpr float kMaxPitch = 8.0f;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    VoiceId CreateVoice();
    void DestroyVoice(VoiceId id);
    bool IsVoice(VoiceId id) const;
    int VoiceCount() const;

    // Setting a clip stops the voice and rewinds it.
    void SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> Clip(VoiceId id) const;
    // Clamped to 0..1.
    void SetVolume(VoiceId id, float volume);
    float Volume(VoiceId id) const;
    void SetLoop(VoiceId id, bool loop);
    bool Loop(VoiceId id) const;
    // Playback speed, clamped to 0..kMaxPitch; 1 plays the clip as it is.
    void SetPitch(VoiceId id, float pitch);
    float Pitch(VoiceId id) const;

    // From the start, also when playing or paused. Without a clip nothing happens.
    void Play(VoiceId id) { PlayFrom(id, 0); }
    // From `frame` (clamped into the clip); one step, so the device never mixes the start.
    void PlayFrom(VoiceId id, long long frame);
    // Only a playing voice pauses, and only a paused one resumes, at the sample it left.
    void Pause(VoiceId id);
    void UnPause(VoiceId id);
    void Stop(VoiceId id);
    VoiceState State(VoiceId id) const;
    bool IsPlaying(VoiceId id) const { return State(id) == VoiceState::Playing; }
    bool IsPaused(VoiceId id) const { return State(id) == VoiceState::Paused; }
    // Playback position in frames of the clip; a voice that ran to its end is back at 0.
    long long Position(VoiceId id) const;
    void SetPosition(VoiceId id, long long frame);

    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Writes `frames` interleaved stereo frames to `out`.
    void Mix(float* out, int frames);
    // Frames mixed since the mixer was made.
    std::uint64_t MixedFrames() const;
    // The voice's last out.size() contributions to channel 0 (volume applied), oldest first,
    // ending with the last mixed frame; zeros where it played nothing. out.size() is at most
    // kHistoryFrames. Answers false for a dead id.
    bool RecentSamples(VoiceId id, std::span<float> out) const;

private:
    struct Voice;

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    bool HasHistory(VoiceId id) const;
    void MixVoice(Voice& voice, float* out, int frames);
    int MixRun(Voice& voice, float* out, int frames);
    int MixResampled(Voice& voice, float* out, int frames);
    void ClearHistoryGap(Voice& voice);
    void RecordHistory(Voice& voice, const float* out, int frames);
    void EndOfClip(Voice& voice);

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Voice>> m_voices;
    std::vector<float> m_scratch;
    std::uint64_t m_clock = 0;
    float m_masterVolume = 1.0f;
};

} // namespace engine
