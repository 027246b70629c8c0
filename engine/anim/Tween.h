#pragma once

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Easing.h"

#include <functional>
#include <optional>

namespace engine {

class GameObject;
class Object;

// How a tween repeats: from the start again, or back and forth.
enum class TweenLoop { Restart, PingPong };

// One running tween: delay, duration, ease and loops around two actions that know the target.
// `begin` takes the start values when the delay is over; `apply` writes the value for an eased
// fraction (0 at the start value, 1 at the end value; eases may overshoot).
class Tween {
public:
    static constexpr int kEndless = -1;
    using Begin = std::function<void()>;
    using Apply = std::function<void(float eased)>;

    Tween(float duration, Begin begin, Apply apply);

    // The tween dies silently (no further call of anything) once `guard` is destroyed; Cancel
    // by target matches `target`.
    void SetTarget(const Ref<GameObject>& target, const Ref<Object>& guard);
    GameObject* Target() const { return m_target.Get(); }

    void SetEase(Ease ease);
    // A curve over 0..1 instead of a named ease.
    void SetEaseCurve(AnimationCurve curve);
    void SetDelay(float seconds);
    // `cycles` runs (Restart) or there-and-back trips (PingPong); negative: endless; 0 counts as 1.
    void SetLoops(int cycles, TweenLoop loop);
    void SetUnscaledTime(bool unscaled) { m_unscaled = unscaled; }
    bool UsesUnscaledTime() const { return m_unscaled; }
    void SetOnComplete(std::function<void()> onComplete) { m_onComplete = std::move(onComplete); }

    // Moves on by `seconds`; true once the tween is over (completed, cancelled or target gone).
    bool Step(double seconds);
    void Cancel() { m_done = true; }
    bool IsDone() const { return m_done || (m_guarded && !m_guard); }

private:
    float EasedAt(float fraction) const;
    void Complete();

    float m_duration;
    Begin m_begin;
    Apply m_apply;
    Ref<GameObject> m_target;
    Ref<Object> m_guard;
    bool m_guarded = false;
    Ease m_ease = Ease::Linear;
    std::optional<AnimationCurve> m_easeCurve;
    float m_delay = 0.0f;
    int m_cycles = 1;
    TweenLoop m_loop = TweenLoop::Restart;
    bool m_unscaled = false;
    std::function<void()> m_onComplete;
    double m_elapsed = 0.0;
    bool m_started = false;
    bool m_done = false;
};

} // namespace engine
