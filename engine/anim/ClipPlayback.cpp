/*
 * Plays an animation clip on a tree of game objects: Start resolves each curve to an object and
 * component, Advance moves the time on, poses the targets and then sends the events that were
 * passed. Targets are stored by curve index, in step with the clip's curve list. Setting an
 * object's active flag or running an event handler can call back into this playback. Start and
 * Clear therefore bump a generation counter, which Pose and Advance compare after such calls so
 * that they stop working on a playback that was replaced.
 */
#include "engine/anim/ClipPlayback.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/ISpriteSwappable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tintable.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The interfaces are reached by a dynamic cast across the component's actual class, so a component
// qualifies by what it implements, whatever its type is called.
bool DrivenInterface(const Component& component, ClipProperty property) {
    switch (property) {
    case ClipProperty::Color:
        return dynamic_cast<const ITintable*>(&component) != nullptr;
    case ClipProperty::Alpha:
        return dynamic_cast<const IFadable*>(&component) != nullptr;
    case ClipProperty::Sprite:
        return dynamic_cast<const ISpriteSwappable*>(&component) != nullptr;
    default:
        return false;
    }
}

bool DrivesComponent(ClipProperty property) {
    return property == ClipProperty::Color || property == ClipProperty::Alpha ||
           property == ClipProperty::Sprite;
}

// For warnings about properties that pass DrivesComponent, so the default case stands for Sprite.
const char* InterfaceName(ClipProperty property) {
    switch (property) {
    case ClipProperty::Color:
        return "ITintable";
    case ClipProperty::Alpha:
        return "IFadable";
    default:
        return "ISpriteSwappable";
    }
}

// Index of the last key at or before `time`; the first key before them all.
template <typename Key>
std::size_t StepKeyAt(const std::vector<Key>& keys, float time) {
    // Needs keys sorted by time, and callers check that there are some. With keys at 0, 0.5 and 1,
    // time 0.7 finds the key at 1 and steps back to index 1. Time 0.5 also gives index 1, because
    // upper_bound skips equal keys.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin()) - 1;
}

// Writes the curve's channels over `values` (the property's current channels).
void EvaluateChannels(const ClipCurve& curve, float time, float* values) {
    // A curve with firstChannel 1 and a single channel changes values[1], the y of a vector, and
    // leaves the rest. firstChannel plus the channel count must fit the caller's array.
    for (std::size_t c = 0; c < curve.channels.size(); ++c) {
        values[static_cast<std::size_t>(curve.firstChannel) + c] = curve.channels[c].Evaluate(time);
    }
}

bool DrivesAllChannels(const ClipCurve& curve) {
    return static_cast<int>(curve.channels.size()) == ClipPropertyChannels(curve.property);
}

// Reads the whole vector, overwrites the animated channels and writes it back, so a curve on y
// alone keeps the current x and z.
void ApplyVector(const ClipCurve& curve, float time, Transform& transform) {
    Vector3 v;
    const bool all = DrivesAllChannels(curve);
    switch (curve.property) {
    case ClipProperty::LocalPosition:
        v = transform.LocalPosition();
        break;
    case ClipProperty::LocalEulerAngles:
        // Reading back Euler angles only for partial curves: a full curve never depends on how
        // the current rotation decomposes.
        v = all ? Vector3::Zero() : transform.LocalEulerAngles();
        break;
    default:
        v = transform.LocalScale();
        break;
    }
    float values[3] = {v.x, v.y, v.z};
    EvaluateChannels(curve, time, values);
    v = Vector3(values[0], values[1], values[2]);
    switch (curve.property) {
    case ClipProperty::LocalPosition:
        transform.SetLocalPosition(v);
        break;
    case ClipProperty::LocalEulerAngles:
        transform.SetLocalEulerAngles(v);
        break;
    default:
        transform.SetLocalScale(v);
        break;
    }
}

void ApplyColor(const ClipCurve& curve, float time, ITintable& tintable) {
    // The present tint is needed only for a partial curve; a full one overwrites all four
    // channels.
    const Color current = DrivesAllChannels(curve) ? Color() : tintable.TintColor();
    float values[4] = {current.r, current.g, current.b, current.a};
    EvaluateChannels(curve, time, values);
    tintable.SetTintColor(Color(values[0], values[1], values[2], values[3]));
}

} // namespace

// Negative and non-finite start times become 0. The pending flag lets the next Advance include
// events lying exactly at the start time.
void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, GameObject& root, double time) {
    m_clip = std::move(clip);
    m_root = Ref<GameObject>(&root);
    m_time = std::isfinite(time) ? std::max(0.0, time) : 0.0;
    m_startPending = true;
    m_started = true;
    ++m_generation;
    Bind(root);
}

// The generation changes here too, so a handler that clears the playback ends the Advance that
// called it.
void ClipPlayback::Clear() {
    m_clip.reset();
    m_root.Reset();
    m_targets.clear();
    m_time = 0.0;
    m_startPending = true;
    m_started = false;
    ++m_generation;
}

// Rebuilds the targets for the current clip. An unresolved curve keeps an empty slot, so index i
// still belongs to curve i and Apply skips it.
void ClipPlayback::Bind(GameObject& root) {
    m_targets.clear();
    if (!m_clip) {
        return;
    }
    // Missing children and components are reported when the clip differs from the one bound last,
    // so restarting the same clip does not repeat the warnings.
    const bool report = m_reportedClip != m_clip;
    m_reportedClip = m_clip;
    m_targets.resize(m_clip->Curves().size());
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        const ClipCurve& curve = m_clip->Curves()[i];
        GameObject* object = &root;
        if (!curve.path.empty()) {
            Transform* found = root.GetTransform().Find(curve.path);
            object = found ? &found->GetGameObject() : nullptr;
        }
        if (!object) {
            if (report) {
                Log::WarningF("clip '{}': '{}' has no child '{}'", m_clip->Label(), root.Name(),
                              curve.path);
            }
            continue;
        }
        m_targets[i].object = Ref<GameObject>(object);
        // Transform and active curves work on the object itself and need no component.
        if (!DrivesComponent(curve.property)) {
            continue;
        }
        Component* driven = FindDriven(*object, curve);
        if (!driven && report) {
            Log::WarningF("clip '{}': '{}' has no {} component{}{}", m_clip->Label(),
                          object->Name(), InterfaceName(curve.property),
                          curve.componentType ? " of class " : "",
                          curve.componentType ? curve.componentType->fullName : "");
        }
        m_targets[i].component = Ref<Component>(driven);
    }
}

// Takes the first match in component order, passing over components about to be destroyed and, if
// the curve names a class, those not of that class.
Component* ClipPlayback::FindDriven(const GameObject& object, const ClipCurve& curve) const {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (component->IsDestroyPending()) {
            continue;
        }
        if (curve.componentType && !component->GetType().IsA(*curve.componentType)) {
            continue;
        }
        if (DrivenInterface(*component, curve.property)) {
            return component;
        }
    }
    return nullptr;
}

// Fetches the object and component anew at every call and does nothing for a null one; a dynamic
// cast of a null pointer gives null as well.
void ClipPlayback::Apply(const ClipCurve& curve, const Target& target, float localTime) const {
    GameObject* object = target.object.Get();
    if (!object) {
        return;
    }
    switch (curve.property) {
    case ClipProperty::LocalPosition:
    case ClipProperty::LocalEulerAngles:
    case ClipProperty::LocalScale:
        ApplyVector(curve, localTime, object->GetTransform());
        break;
    case ClipProperty::Color:
        if (auto* tintable = dynamic_cast<ITintable*>(target.component.Get())) {
            ApplyColor(curve, localTime, *tintable);
        }
        break;
    case ClipProperty::Alpha:
        if (auto* fadable = dynamic_cast<IFadable*>(target.component.Get())) {
            fadable->SetAlpha(curve.channels[0].Evaluate(localTime));
        }
        break;
    case ClipProperty::Sprite:
        if (auto* swappable = dynamic_cast<ISpriteSwappable*>(target.component.Get());
            swappable && !curve.spriteKeys.empty()) {
            swappable->SwapSprite(curve.spriteKeys[StepKeyAt(curve.spriteKeys, localTime)].sprite);
        }
        break;
    case ClipProperty::Active:
        if (!curve.activeKeys.empty()) {
            const bool active = curve.activeKeys[StepKeyAt(curve.activeKeys, localTime)].active;
            // Skips the call when nothing changes, since SetActive can have effects beyond this
            // object.
            if (object->ActiveSelf() != active) {
                object->SetActive(active); // may disable the player itself: nothing after this
            }
        }
        break;
    }
}

void ClipPlayback::Pose(float clipTime) {
    // A local owner keeps the clip and its curves alive even if a callback clears m_clip.
    const auto clip = m_clip;
    if (!clip) {
        return;
    }
    const std::uint64_t generation = m_generation;
    const float localTime =
        std::isfinite(clipTime) ? std::clamp(clipTime, 0.0f, clip->Length()) : 0.0f;
    const auto& curves = clip->Curves();
    for (std::size_t i = 0; i < curves.size() && i < m_targets.size(); ++i) {
        // Start or Clear may rebuild m_targets during this call, so the generation is compared
        // before the next target is touched.
        Apply(curves[i], m_targets[i], localTime);
        if (generation != m_generation) {
            return; // turning an object off stopped this playback
        }
    }
}

// Returns false if the playback was restarted or cleared during the call, telling the caller that
// its state is no longer the one it advanced. Having nothing to play counts as true.
bool ClipPlayback::Advance(double seconds) {
    if (!m_started) {
        return true;
    }
    if (!std::isfinite(seconds) || seconds < 0.0) {
        seconds = 0.0;
    }
    const std::uint64_t generation = m_generation;
    const auto clip = m_clip; // kept alive while handlers run
    const double from = m_time;
    const bool includeFrom = m_startPending;
    m_startPending = false;
    // Stored before any callback runs, so a handler that restarts the playback does not get its
    // new time overwritten.
    m_time = from + seconds;
    if (!clip) {
        return true;
    }
    // Posing comes before the events, so handlers see the objects as they are at the new time.
    Pose(clip->LocalTime(m_time));
    if (generation != m_generation) {
        return false;
    }
    std::vector<const ClipEvent*> events;
    // Gathered in full before the first delivery, because a handler may replace m_clip. The
    // pointers stay valid through the local `clip`.
    CollectEvents(from, m_time, includeFrom, events);
    for (const ClipEvent* event : events) {
        Deliver(*event);
        if (generation != m_generation) {
            return false;
        }
    }
    return true;
}

void ClipPlayback::CollectEvents(double from, double to, bool includeFrom,
                                 std::vector<const ClipEvent*>& out) const {
    const auto& events = m_clip->Events();
    if (events.empty()) {
        return;
    }
    // The interval excludes its start and includes its end: stepping 0 to 0.5 and then 0.5 to 1
    // sends an event at 0.5 once, in the first step.
    auto passed = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    if (!IsLooping()) {
        for (const ClipEvent& event : events) {
            if (passed(event.time)) {
                out.push_back(&event);
            }
        }
        return;
    }
    const double length = m_clip->Length();
    // Loops are numbered from 0. With length 2, a step from 3.5 to 4.5 covers loops 1 and 2, so
    // events at 1.75 and 0 are passed at 3.75 and 4, in that order.
    double first = std::floor(from / length);
    const double last = std::floor(to / length);
    // A very long step keeps just its latest loops. If the limit were 3, loops 0 to 9 would shrink
    // to 7, 8 and 9. `includeFrom` is set so that an event at the very start of the first kept
    // loop still counts.
    if (last - first >= kMaxLoopsPerStep) {
        first = last - (kMaxLoopsPerStep - 1);
        from = first * length;
        includeFrom = true;
    }
    for (double loop = first; loop <= last; loop += 1.0) {
        const double start = loop * length;
        for (const ClipEvent& event : events) {
            if (passed(start + event.time)) {
                out.push_back(&event);
            }
        }
    }
}

// An event without a receiver is warned about once per method name; Start and Clear leave that
// list alone, so it spans clips.
void ClipPlayback::Deliver(const ClipEvent& event) {
    GameObject* root = m_root.Get();
    if (!root) {
        return;
    }
    if (AnimationEvents::Send(*root, event) > 0) {
        return;
    }
    if (std::find(m_reportedMethods.begin(), m_reportedMethods.end(), event.method) ==
        m_reportedMethods.end()) {
        m_reportedMethods.push_back(event.method);
        Log::WarningF("animation event '{}' of clip '{}' has no receiver on '{}'", event.method,
                      m_clip ? m_clip->Label() : std::string(), root->Name());
    }
}

} // namespace engine
