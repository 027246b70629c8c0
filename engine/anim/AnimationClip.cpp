/*
 * Stores a clip's curves and events, works out its length and maps play time to a position inside
 * it. AddCurve and AddEvent keep m_latestTime at the greatest time added, so Length can fall back
 * on it without scanning. Parse hands documents to AnimationClipReader, which fills a clip through
 * these same methods.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationClipReader.h"
#include "engine/core/Assets.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Initialising this constant registers the loader as a side effect. Parse mentions it so that it
// does not count as unused.
const bool kClipLoaderRegistered =
    Assets::RegisterLoader(AnimationClip::StaticType(), AnimJson::LoadDocument<AnimationClip>);

} // namespace

int ClipPropertyChannels(ClipProperty property) {
    switch (property) {
    case ClipProperty::LocalPosition:
    case ClipProperty::LocalEulerAngles:
    case ClipProperty::LocalScale:
        return 3;
    case ClipProperty::Color:
        return 4;
    case ClipProperty::Alpha:
        return 1;
    case ClipProperty::Sprite:
    case ClipProperty::Active:
        return 0;
    }
    return 0;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string_view file,
                                                    const AssetSource* source,
                                                    std::vector<std::string>& errors) {
    (void)kClipLoaderRegistered;
    return AnimJson::ParseWith<AnimationClip, AnimationClipReader>(text, file, source, errors);
}

float AnimationClip::Length() const {
    // An explicit length of 0 counts as set; only a negative value selects the latest time.
    return m_length >= 0.0f ? m_length : m_latestTime;
}

void AnimationClip::AddCurve(ClipCurve curve) {
    // Only the last key of each channel is looked at, which relies on keys being in time order.
    for (const auto& channel : curve.channels) {
        if (!channel.Keys().empty()) {
            m_latestTime = std::max(m_latestTime, channel.Keys().back().time);
        }
    }
    if (!curve.spriteKeys.empty()) {
        m_latestTime = std::max(m_latestTime, curve.spriteKeys.back().time);
    }
    if (!curve.activeKeys.empty()) {
        m_latestTime = std::max(m_latestTime, curve.activeKeys.back().time);
    }
    m_curves.push_back(std::move(curve));
}

void AnimationClip::SetLength(float seconds) {
    // A non-finite length returns the clip to its automatic length, while -2 becomes 0.
    m_length = std::isfinite(seconds) ? std::max(0.0f, seconds) : -1.0f;
}

void AnimationClip::AddEvent(ClipEvent event) {
    m_latestTime = std::max(m_latestTime, event.time);
    // upper_bound finds the place after events of equal time: adding 2 to 1, 2, 3 inserts just
    // before 3.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                               [](float time, const ClipEvent& e) { return time < e.time; });
    m_events.insert(at, std::move(event));
}

float AnimationClip::LocalTime(double playTime) const {
    const double length = Length();
    // The negated comparison also catches NaN, and a zero length must not reach fmod.
    if (length <= 0.0 || !(playTime > 0.0)) {
        return 0.0f;
    }
    if (!m_loop) {
        return static_cast<float>(std::min(playTime, length));
    }
    // For a 2 second clip, 7.5 gives 1.5 and exactly 4 gives 0.
    return static_cast<float>(std::fmod(playTime, length));
}

} // namespace engine
