#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Plays clips on its object without a state machine: play, ask whether it still plays, or pose
// the object at a point of a clip. A clip that does not loop stops at its end; a looping clip
// plays until stopped. Advanced once per frame after routines (AnimationModule).
class Animation : public Component {
    ENGINE_OBJECT(Animation, Component, "engine::Animation")
public:
    Animation() = default;

    const std::shared_ptr<AnimationClip>& Clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AnimationClip> clip) { m_clip = std::move(clip); }
    const std::vector<std::shared_ptr<AnimationClip>>& Clips() const { return m_clips; }
    void AddClip(std::shared_ptr<AnimationClip> clip);
    // By asset name ("anims/blink.clip.json") or its short name ("blink"); the default clip
    // is searched too. Null when none matches.
    std::shared_ptr<AnimationClip> FindClip(std::string_view name) const;

    // Plays the default clip from its start (a warning without one).
    void Play();
    // False (with a warning) when no clip has that name.
    bool PlayClip(std::string_view name);
    void PlayClip(std::shared_ptr<AnimationClip> clip);
    // Stops where it is; the object keeps its last pose.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    bool IsPlayingClip(std::string_view name) const;
    // Of the playing clip: play time over length, not wrapped.
    float NormalizedTime() const;

    // Poses the object at a normalised time (clamped to 0..1) of the playing clip, else of the
    // default clip. No events are delivered and playing is not affected.
    void Sample(float normalizedTime);
    void SampleClip(const std::shared_ptr<const AnimationClip>& clip, float normalizedTime);

    bool PlayAutomatically() const { return m_playAutomatically; }
    void SetPlayAutomatically(bool play) { m_playAutomatically = play; }
    bool UsesUnscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }

    // Moves the playing clip on; the animation module calls it every frame.
    void Advance(float seconds);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::shared_ptr<AnimationClip> m_clip;
    std::vector<std::shared_ptr<AnimationClip>> m_clips;
    bool m_playAutomatically = true;
    bool m_unscaledTime = false;
    ENGINE_FIELDS(m_clip, m_clips, m_playAutomatically, m_unscaledTime)
    ENGINE_METHODS(Play, Stop)

    ClipPlayback m_playback;
    ClipPlayback m_sampler; // bound separately so that sampling never disturbs playing
    bool m_playing = false;
};

} // namespace engine
