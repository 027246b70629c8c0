#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

// One clip playing on one object tree: the curves bound to their objects and components, the
// play time, and the events crossed as time moves on. Shared by Animator and Animation.
class ClipPlayback {
public:
    // At most this many loops of a looping clip deliver their events in one step (a long stall
    // would otherwise replay thousands of loops of a short clip).
    static constexpr int kMaxLoopsPerStep = 100;

    // Binds `clip` (may be null: time still runs) to the tree under `root` and sets the play
    // time; the first Advance also delivers events at exactly that time.
    void Start(std::shared_ptr<const AnimationClip> clip, GameObject& root, double time = 0.0);
    void Clear();

    const std::shared_ptr<const AnimationClip>& Clip() const { return m_clip; }
    bool HasStarted() const { return m_started; }
    // Seconds since the start, not wrapped.
    double Time() const { return m_time; }
    float Length() const { return m_clip ? m_clip->Length() : 0.0f; }
    bool IsLooping() const { return m_clip && m_clip->IsLooping() && m_clip->Length() > 0.0f; }
    // A clip that does not loop has played to its end.
    bool ReachedEnd() const { return !IsLooping() && m_time >= Length() && !m_startPending; }
    // Changes whenever Start or Clear runs, so callers can tell an event handler restarted it.
    std::uint64_t Generation() const { return m_generation; }

    // Moves the time on by `seconds` (>= 0), poses the tree, then delivers the events passed.
    // False when an event handler restarted or cleared this playback.
    bool Advance(double seconds);
    // Poses the tree at a time of the clip (seconds from its start, clamped to its length),
    // without events.
    void Pose(float clipTime);

private:
    struct Target {
        Ref<GameObject> object;
        Ref<Component> component;
    };

    void Bind(GameObject& root);
    Component* FindDriven(const GameObject& object, const ClipCurve& curve) const;
    void Apply(const ClipCurve& curve, const Target& target, float localTime) const;
    void CollectEvents(double from, double to, bool includeFrom,
                       std::vector<const ClipEvent*>& out) const;
    void Deliver(const ClipEvent& event);

    std::shared_ptr<const AnimationClip> m_clip;
    Ref<GameObject> m_root;
    std::vector<Target> m_targets; // one per curve of the clip
    double m_time = 0.0;
    bool m_started = false;
    bool m_startPending = true;
    std::uint64_t m_generation = 0;
    // Problems already reported, so a looping clip does not repeat them every loop.
    std::shared_ptr<const AnimationClip> m_reportedClip;
    std::vector<std::string> m_reportedMethods;
};

} // namespace engine
