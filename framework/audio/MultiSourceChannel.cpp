#include "framework/audio/MultiSourceChannel.h"

#include <algorithm>

namespace Kavri::AudioManager {

MultiSourceChannel::MultiSourceChannel(float volume) : AbstractAudioChannel(volume) {}

engine::AudioSource* MultiSourceChannel::GetSource() {
    for (engine::AudioSource* source : Sources()) {
        if (!source->IsPlaying()) {
            return source; // a paused source counts as free
        }
    }
    return AddSource();
}

engine::AudioSource* MultiSourceChannel::Play(const std::shared_ptr<engine::AudioClip>& clip,
                                              float fadeTime) {
    if (!clip) {
        return nullptr;
    }
    engine::AudioSource* source = GetSource();
    if (!source) {
        return nullptr;
    }
    source->SetClip(clip);
    source->SetLoop(false);
    source->SetVolume(fadeTime > 0.0f ? 0.0f : volume());
    source->Play();
    if (fadeTime > 0.0f) {
        engine::Ref<engine::AudioSource> faded(source);
        FadeVolume(0.0f, 1.0f, fadeTime, [faded] { return faded.Get(); });
    }
    return source;
}

void MultiSourceChannel::Pause(float fadeTime) {
    for (engine::AudioSource* source : Sources()) {
        if (!source->IsPlaying()) {
            continue;
        }
        if (fadeTime <= 0.0f) {
            source->Pause();
            continue;
        }
        engine::Ref<engine::AudioSource> faded(source);
        FadeVolume(
            1.0f, 0.0f, fadeTime, [faded] { return faded.Get(); },
            [faded] {
                if (engine::AudioSource* s = faded.Get()) {
                    s->Pause();
                }
            });
    }
}

void MultiSourceChannel::UnPause(float fadeTime) {
    // Paused effects resume where they stopped.
    for (engine::AudioSource* source : Sources()) {
        if (!source->IsPaused()) {
            continue;
        }
        source->UnPause();
        if (fadeTime > 0.0f) {
            source->SetVolume(0.0f);
            engine::Ref<engine::AudioSource> faded(source);
            FadeVolume(0.0f, 1.0f, fadeTime, [faded] { return faded.Get(); });
        } else {
            source->SetVolume(volume());
        }
    }
}

void MultiSourceChannel::StopAll() {
    for (engine::AudioSource* source : Sources()) {
        if (source->IsPlaying()) {
            source->Stop();
        }
    }
}

bool MultiSourceChannel::CanPause() const {
    for (engine::AudioSource* source : Sources()) {
        if (!source->IsPlaying()) {
            return true;
        }
    }
    return false;
}

void MultiSourceChannel::OnVolumeChange(float newVolume) {
    for (engine::AudioSource* source : Sources()) {
        if (source->IsPlaying() || source->IsPaused()) {
            source->SetVolume(newVolume);
        }
    }
    for (const auto& reserved : reservedSource) {
        if (reserved) {
            reserved->SetVolume(newVolume);
        }
    }
}

engine::AudioSource* MultiSourceChannel::Reserve(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = GetSource();
    if (!source) {
        return nullptr;
    }
    std::erase_if(sources, [source](const auto& s) { return s.Get() == source; });
    reservedSource.emplace_back(source);
    source->SetClip(clip);
    source->SetVolume(volume());
    source->Play();
    return source;
}

void MultiSourceChannel::Return(engine::AudioSource* source) {
    if (!source) {
        return;
    }
    auto it = std::find_if(reservedSource.begin(), reservedSource.end(),
                           [source](const auto& s) { return s.Get() == source; });
    if (it == reservedSource.end()) {
        return;
    }
    reservedSource.erase(it);
    source->Stop();
    sources.emplace_back(source);
}

std::size_t MultiSourceChannel::ReservedCount() const {
    return static_cast<std::size_t>(
        std::count_if(reservedSource.begin(), reservedSource.end(),
                      [](const auto& s) { return static_cast<bool>(s); }));
}

} // namespace Kavri::AudioManager
