#include "framework/audio/SingleSourceChannel.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Kavri::AudioManager {

namespace {
constexpr std::size_t kSourceCount = 2;
}

SingleSourceChannel::SingleSourceChannel(bool isLooping, float volume)
    : AbstractAudioChannel(volume), m_isLooping(isLooping) {}

engine::AudioSource* SingleSourceChannel::GetSource() {
    while (Sources().size() < kSourceCount) {
        if (!AddSource()) {
            return nullptr;
        }
    }
    engine::AudioSource* other = nullptr;
    for (engine::AudioSource* source : Sources()) {
        if (!source->IsPlaying()) {
            return source;
        }
        if (source != m_activeSource.Get()) {
            other = source;
        }
    }
    // Both still play: take over the one that is not active rather than use no source at all.
    if (other) {
        other->Stop();
    }
    return other;
}

engine::AudioSource*
SingleSourceChannel::SourceWithClip(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (!clip) {
        return nullptr;
    }
    for (engine::AudioSource* source : Sources()) {
        if (source->Clip() == clip) {
            return source;
        }
    }
    return nullptr;
}

engine::AudioSource* SingleSourceChannel::Play(const std::shared_ptr<engine::AudioClip>& clip,
                                               float fadeTime) {
    if (!clip) {
        return nullptr;
    }
    if (engine::AudioSource* active = m_activeSource.Get(); active && active->Clip() == clip) {
        engine::Log::Info("[AudioManager] Cannot play the same clip");
        return nullptr;
    }
    engine::AudioSource* source = GetSource();
    if (!source) {
        return nullptr;
    }
    source->SetClip(clip);
    source->SetLoop(m_isLooping);
    source->SetVolume(fadeTime > 0.0f ? 0.0f : volume());
    source->Play();
    m_activeSource = engine::Ref<engine::AudioSource>(source);
    if (fadeTime > 0.0f) {
        engine::Ref<engine::AudioSource> faded(source);
        FadeVolume(0.0f, 1.0f, fadeTime, [faded] { return faded.Get(); });
    }
    return source;
}

void SingleSourceChannel::Pause(float fadeTime) {
    if (!m_activeSource) {
        return;
    }
    const float from = m_pauseFade.IsActive() ? CurrentShare(*m_activeSource) : 1.0f;
    m_pauseFade.Cancel();
    if (fadeTime <= 0.0f) {
        m_activeSource->Pause();
        return;
    }
    // Each step and the final pause act on whichever source is active at that moment.
    m_pauseFade = FadeVolume(
        from, 0.0f, fadeTime, [this] { return m_activeSource.Get(); },
        [this] {
            if (engine::AudioSource* active = m_activeSource.Get()) {
                active->Pause();
            }
        });
}

void SingleSourceChannel::UnPause(float fadeTime) {
    engine::AudioSource* active = m_activeSource.Get();
    if (!active) {
        return;
    }
    // A pause still fading has not paused the source yet: cancelling it keeps the music on, and
    // the fade goes back up from where it got to.
    const bool fadingOut = m_pauseFade.IsActive() && !active->IsPaused();
    const float from = fadingOut ? CurrentShare(*active) : 0.0f;
    m_pauseFade.Cancel();
    active->UnPause();
    if (fadeTime > 0.0f) {
        active->SetVolume(from * volume());
        m_pauseFade = FadeVolume(from, 1.0f, fadeTime, [this] { return m_activeSource.Get(); });
    } else {
        active->SetVolume(volume());
    }
}

void SingleSourceChannel::StopAll() {
    for (engine::AudioSource* source : Sources()) {
        if (source->IsPlaying() || source->IsPaused()) {
            source->Stop();
        }
        source->SetClip(nullptr);
    }
    m_activeSource.Reset();
}

void SingleSourceChannel::OnVolumeChange(float newVolume) {
    // Paused sources take it too, so a resumed clip is not too loud or too quiet.
    for (engine::AudioSource* source : Sources()) {
        if (source->IsPlaying() || source->IsPaused()) {
            source->SetVolume(newVolume);
        }
    }
}

engine::AudioSource* SingleSourceChannel::Reserve(const std::shared_ptr<engine::AudioClip>&) {
    engine::Log::Warning("[AudioManager] Cannot reserve single source channel");
    return nullptr;
}

void SingleSourceChannel::Return(engine::AudioSource*) {
    engine::Log::Warning("[AudioManager] Cannot return to single source channel");
}

} // namespace Kavri::AudioManager
