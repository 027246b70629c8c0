/*
 * Plays one clip at a time on a game object and can pose the object at a chosen point of a clip.
 * Play and the lookup by name both end in the PlayClip overload that takes a pointer, which sets
 * m_playing and starts m_playback. Advance then moves the playback on and clears m_playing at the
 * end. Sampling goes through m_sampler instead. Enabling adds the component to the current
 * AnimationModule, and disabling removes it and stops playback.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(Animation)

namespace {

// "anims/eye_blink.clip.json" is also known as "eye_blink".
std::string_view ShortName(std::string_view assetName) {
    // The folder is removed before looking for a dot, so "v1.2/blink.clip.json" gives "blink" and
    // not "v1". Without a dot the whole remainder is kept.
    const auto slash = assetName.rfind('/');
    if (slash != std::string_view::npos) {
        assetName.remove_prefix(slash + 1);
    }
    return assetName.substr(0, assetName.find('.'));
}

bool NameMatches(const AnimationClip& clip, std::string_view name) {
    // An empty name is refused first, because it would otherwise match a clip that has no asset
    // name.
    return !name.empty() && (clip.AssetName() == name || ShortName(clip.AssetName()) == name);
}

} // namespace

void Animation::AddClip(std::shared_ptr<AnimationClip> clip) {
    // Duplicates are found by pointer, so two separate clips with the same name can both be in the
    // list.
    if (clip && std::find(m_clips.begin(), m_clips.end(), clip) == m_clips.end()) {
        m_clips.push_back(std::move(clip));
    }
}

std::shared_ptr<AnimationClip> Animation::FindClip(std::string_view name) const {
    // The default clip is tried first, then the list in order; that decides which clip wins when
    // several share a short name.
    if (m_clip && NameMatches(*m_clip, name)) {
        return m_clip;
    }
    for (const auto& clip : m_clips) {
        if (clip && NameMatches(*clip, name)) {
            return clip;
        }
    }
    return nullptr;
}

void Animation::Play() {
    if (!m_clip) {
        Log::WarningF("Animation on '{}' has no clip to play", GetGameObject().Name());
        return;
    }
    PlayClip(m_clip);
}

bool Animation::PlayClip(std::string_view name) {
    auto clip = FindClip(name);
    if (!clip) {
        Log::WarningF("Animation on '{}' has no clip '{}'", GetGameObject().Name(), name);
        return false;
    }
    PlayClip(std::move(clip));
    return true;
}

void Animation::PlayClip(std::shared_ptr<AnimationClip> clip) {
    if (!clip) {
        Stop();
        return;
    }
    m_playing = true;
    m_playback.Start(std::move(clip), GetGameObject());
}

void Animation::Stop() {
    m_playing = false;
    m_playback.Clear();
}

bool Animation::IsPlayingClip(std::string_view name) const {
    return m_playing && m_playback.Clip() && NameMatches(*m_playback.Clip(), name);
}

float Animation::NormalizedTime() const {
    if (!m_playing) {
        return 0.0f;
    }
    const float length = m_playback.Length();
    // A length of zero gives no ratio, so the result depends on whether the end was reached.
    if (length <= 0.0f) {
        return m_playback.ReachedEnd() ? 1.0f : 0.0f;
    }
    return static_cast<float>(m_playback.Time() / length);
}

void Animation::Sample(float normalizedTime) {
    const auto& playing = m_playback.Clip();
    // The explicit conversion gives both arms of the conditional a common pointer type, as m_clip
    // points to a non-const clip.
    SampleClip(m_playing && playing ? playing : std::shared_ptr<const AnimationClip>(m_clip),
               normalizedTime);
}

void Animation::SampleClip(const std::shared_ptr<const AnimationClip>& clip, float normalizedTime) {
    if (!clip) {
        Log::WarningF("Animation on '{}' has no clip to sample", GetGameObject().Name());
        return;
    }
    // Bound anew each time: the tree may have changed since the last sample.
    m_sampler.Start(clip, GetGameObject());
    // std::clamp would let NaN through, so non-finite input becomes 0. An input of 0.5 on a 4
    // second clip poses it at 2 seconds.
    const float t = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
    m_sampler.Pose(t * clip->Length());
}

void Animation::Advance(float seconds) {
    if (!m_playing) {
        return;
    }
    // After such a change ReachedEnd must not be consulted, or m_playing could be cleared or kept
    // for the wrong playback.
    if (!m_playback.Advance(seconds)) {
        return; // an event handler played, stopped or disabled it
    }
    if (m_playback.ReachedEnd()) {
        m_playing = false;
    }
}

void Animation::OnEnabled() {
    Component::OnEnabled();
    if (auto* module = AnimationModule::Current()) {
        module->Add(*this);
    }
    // OnDisabled cleared the playback, so enabling again starts the clip anew rather than resuming
    // it.
    if (m_playAutomatically && m_clip) {
        Play();
    }
}

void Animation::OnDisabled() {
    Component::OnDisabled();
    if (auto* module = AnimationModule::Current()) {
        module->Remove(*this);
    }
    Stop();
}

} // namespace engine
