/*
 * Plays overlapping effects on a pool of sources, reusing one that is not playing and adding
 * another when all are busy. Pause and UnPause work on the whole pool and share one list of fades
 * plus a flag for their direction, so that either call can cancel the other midway and continue
 * from the volume reached. Reserve moves a source out of the pool for a caller's exclusive use,
 * and Return puts it back.
 */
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
    // With a fade the source starts silent, so nothing is heard at full volume before the first
    // fade step.
    source->SetVolume(fadeTime > 0.0f ? 0.0f : volume());
    source->Play();
    if (fadeTime > 0.0f) {
        // The fade holds a Ref rather than the raw pointer, so it gets null if the source is
        // destroyed before the fade ends.
        engine::Ref<engine::AudioSource> faded(source);
        FadeVolume(0.0f, 1.0f, fadeTime, [faded] { return faded.Get(); });
    }
    return source;
}

bool MultiSourceChannel::CancelChannelFades() {
    // Has to be worked out before the loop below, because cancelling ends the fades and clearing
    // the list loses them.
    const bool pauseFading =
        m_pauseFading &&
        std::any_of(m_channelFades.begin(), m_channelFades.end(),
                    [](const engine::TweenHandle& fade) { return fade.IsActive(); });
    for (engine::TweenHandle& fade : m_channelFades) {
        fade.Cancel();
    }
    m_channelFades.clear();
    m_pauseFading = false;
    return pauseFading;
}

void MultiSourceChannel::Pause(float fadeTime) {
    // Read before CancelChannelFades, which empties the list and resets the flag. If a resume has
    // reached half volume, the new fade runs from 0.5 to 0 instead of jumping up to 1.
    const bool resuming = !m_channelFades.empty() && !m_pauseFading;
    CancelChannelFades();
    for (engine::AudioSource* source : Sources()) {
        if (!source->IsPlaying()) {
            continue;
        }
        if (fadeTime <= 0.0f) {
            source->Pause();
            continue;
        }
        // A resume still fading in goes back down from where it got to.
        const float from = resuming ? CurrentShare(*source) : 1.0f;
        engine::Ref<engine::AudioSource> faded(source);
        m_channelFades.push_back(FadeVolume(
            from, 0.0f, fadeTime, [faded] { return faded.Get(); },
            [faded] {
                if (engine::AudioSource* s = faded.Get()) {
                    s->Pause();
                }
            }));
    }
    // Stays false when nothing was playing or the pause was immediate, so a later UnPause doesn't
    // look for a fade to reverse.
    m_pauseFading = !m_channelFades.empty();
}

void MultiSourceChannel::UnPause(float fadeTime) {
    // A pause still fading has not paused its effects yet: cancelling it keeps them on, and they
    // come back up from where they got to. Paused effects resume where they stopped.
    const bool pauseFading = CancelChannelFades();
    for (engine::AudioSource* source : Sources()) {
        float from = 0.0f;
        if (source->IsPaused()) {
            source->UnPause();
        } else if (pauseFading && source->IsPlaying()) {
            from = CurrentShare(*source);
        } else {
            // An idle source that is neither paused nor caught in a pause fade has nothing to
            // resume.
            continue;
        }
        if (fadeTime > 0.0f) {
            // Sets the starting level before the first step: with a channel volume of 0.8 and a
            // share of 0.5, the source starts at 0.4 and climbs to 0.8.
            source->SetVolume(from * volume());
            engine::Ref<engine::AudioSource> faded(source);
            m_channelFades.push_back(
                FadeVolume(from, 1.0f, fadeTime, [faded] { return faded.Get(); }));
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

// Idle sources are skipped because Play and Reserve set the volume when they next use one.
void MultiSourceChannel::OnVolumeChange(float newVolume) {
    for (engine::AudioSource* source : Sources()) {
        if (source->IsPlaying() || source->IsPaused()) {
            source->SetVolume(newVolume);
        }
    }
    // Reserved sources are no longer in the pool, so they need their own pass; the check skips
    // those already destroyed.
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
    // Once out of the pool, the source can't be picked by GetSource or touched by Pause, UnPause
    // and StopAll until it is returned.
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
    // Ignoring a source that isn't reserved keeps a second Return from putting the same source
    // into the pool twice.
    if (it == reservedSource.end()) {
        return;
    }
    reservedSource.erase(it);
    // Stopped before it rejoins the pool, so GetSource sees it as free.
    source->Stop();
    sources.emplace_back(source);
}

// Counts live references, so a reserved source that was destroyed without being returned is left
// out.
std::size_t MultiSourceChannel::ReservedCount() const {
    return static_cast<std::size_t>(
        std::count_if(reservedSource.begin(), reservedSource.end(),
                      [](const auto& s) { return static_cast<bool>(s); }));
}

} // namespace Kavri::AudioManager
