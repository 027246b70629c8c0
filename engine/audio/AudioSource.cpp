/*
 * Puts a mixer voice behind a component. The fields hold the wanted settings, and the voice holds
 * the playback state and position. Setters and transport calls go through EnsureVoice, which
 * creates the voice on first need and hands it the fields; queries leave a missing voice missing
 * and answer false or zero. The component hooks start the voice on enable, stop it on disable and
 * release it on destruction.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(AudioSource)

namespace {

AudioMixer& Mixer() {
    return AudioSystem::Instance().Mixer();
}

} // namespace

AudioSource::~AudioSource() {
    ReleaseVoice();
}

// Fields loaded from a document bypass the setters, so this is where they reach the mixer. Later
// calls return the existing voice.
VoiceId AudioSource::EnsureVoice() {
    if (m_voice == 0) {
        m_voice = Mixer().CreateVoice();
        Mixer().SetClip(m_voice, m_clip);
        Mixer().SetVolume(m_voice, m_volume);
        Mixer().SetPitch(m_voice, m_pitch);
        Mixer().SetLoop(m_voice, m_loop);
        // The mixer's clamps are the rule; the fields show what is in effect.
        m_volume = Mixer().Volume(m_voice);
        m_pitch = Mixer().Pitch(m_voice);
    }
    return m_voice;
}

void AudioSource::ReleaseVoice() {
    if (m_voice != 0) {
        Mixer().DestroyVoice(m_voice);
        m_voice = 0;
    }
}

// The field is set first so that a voice created by this call already gets the new clip. A null
// clip leaves the voice with nothing to play.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    m_clip = std::move(clip);
    Mixer().SetClip(EnsureVoice(), m_clip);
}

void AudioSource::SetVolume(float volume) {
    Mixer().SetVolume(EnsureVoice(), volume);
    // Read back so the field shows the clamped value: setting 1.5 stores 1.
    m_volume = Mixer().Volume(m_voice);
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    Mixer().SetLoop(EnsureVoice(), loop);
}

void AudioSource::SetPitch(float pitch) {
    Mixer().SetPitch(EnsureVoice(), pitch);
    m_pitch = Mixer().Pitch(m_voice);
}

bool AudioSource::CanSound() const {
    // A disabled source would play on with nothing left to stop it.
    if (!IsActiveAndEnabled()) {
        Log::WarningF("Audio: cannot play the disabled audio source on '{}'",
                      GameObjectPtr() ? GameObjectPtr()->Name() : std::string("no object"));
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (CanSound()) {
        Mixer().Play(EnsureVoice());
    }
}

void AudioSource::Pause() {
    Mixer().Pause(EnsureVoice());
}

void AudioSource::UnPause() {
    if (CanSound()) {
        Mixer().UnPause(EnsureVoice());
    }
}

void AudioSource::Stop() {
    Mixer().Stop(EnsureVoice());
}

bool AudioSource::IsPlaying() const {
    return m_voice != 0 && Mixer().IsPlaying(m_voice);
}
bool AudioSource::IsPaused() const {
    return m_voice != 0 && Mixer().IsPaused(m_voice);
}

float AudioSource::Time() const {
    // Clip frames are at the mixer's rate whatever rate the file had, so this one constant
    // converts them.
    return static_cast<float>(static_cast<double>(TimeSamples()) / kAudioSampleRate);
}

void AudioSource::SetTime(float seconds) {
    // Negative and non-finite times go to the start, and the mixer limits the other end to the
    // clip's last frame. 1.5 seconds is frame 72000.
    const double clamped = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    Mixer().SetPosition(EnsureVoice(), std::llround(clamped * kAudioSampleRate));
}

long long AudioSource::TimeSamples() const {
    return m_voice != 0 ? Mixer().Position(m_voice) : 0;
}

float AudioSource::ClipLength() const {
    return m_clip ? static_cast<float>(m_clip->Length()) : 0.0f;
}

bool AudioSource::GetSpectrumData(std::span<float> bins) const {
    if (m_voice == 0) {
        std::fill(bins.begin(), bins.end(), 0.0f);
        return false;
    }
    return AudioSystem::Instance().GetSpectrum(m_voice, bins);
}

void AudioSource::OnCreated() {
    Component::OnCreated();
    EnsureVoice();
}

void AudioSource::OnEnabled() {
    Component::OnEnabled();
    // Checked on each enable, so a source that was disabled starts over from the beginning and
    // does not resume.
    if (m_playOnEnable && m_clip) {
        Play();
    }
}

void AudioSource::OnDisabled() {
    Component::OnDisabled();
    // Uses the voice directly, since EnsureVoice would create one just to stop it.
    if (m_voice != 0) {
        Mixer().Stop(m_voice);
    }
}

void AudioSource::OnDestroyed() {
    Component::OnDestroyed();
    // Zeroes the id, so the destructor's own release then does nothing; that one covers a source
    // destroyed without this hook.
    ReleaseVoice();
}

} // namespace engine
