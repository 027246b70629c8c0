/*
 * Turns elapsed time into eased values for one tween. Step adds up the time, waits out the delay,
 * calls `begin` once, then derives the current leg and the fraction within it from the total
 * elapsed time, so one long step lands where many short ones would. The eased fraction goes to
 * `apply`; when the legs run out, Complete marks the tween done and calls the completion callback.
 */
#include "engine/anim/Tween.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

float FiniteNonNegative(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

} // namespace

Tween::Tween(float duration, Begin begin, Apply apply)
    : m_duration(FiniteNonNegative(duration)), m_begin(std::move(begin)),
      m_apply(std::move(apply)) {}

void Tween::SetTarget(const Ref<GameObject>& target, const Ref<Object>& guard) {
    m_target = target;
    m_guard = guard;
    // Remembers whether a guard existed at all: a tween given a null guard is not taken for one
    // whose guard was destroyed.
    m_guarded = guard.Get() != nullptr;
}

void Tween::SetEase(Ease ease) {
    m_ease = ease;
    m_easeCurve.reset();
}

void Tween::SetEaseCurve(AnimationCurve curve) {
    m_easeCurve = std::move(curve);
}

void Tween::SetDelay(float seconds) {
    m_delay = FiniteNonNegative(seconds);
}

void Tween::SetLoops(int cycles, TweenLoop loop) {
    m_cycles = cycles < 0 ? kEndless : (cycles == 0 ? 1 : cycles);
    m_loop = loop;
}

float Tween::EasedAt(float fraction) const {
    return m_easeCurve ? m_easeCurve->Evaluate(fraction) : Evaluate(m_ease, fraction);
}

bool Tween::Step(double seconds) {
    if (IsDone()) {
        m_done = true;
        return true;
    }
    m_elapsed += std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
    if (m_elapsed < m_delay) {
        return false;
    }
    if (!m_started) {
        m_started = true;
        if (m_begin) {
            m_begin();
        }
    }
    const bool pingPong = m_loop == TweenLoop::PingPong;
    // Delay 1, duration 2 and elapsed 6 give 2.5 legs: leg 2, fraction 0.5, forward in a ping-pong
    // because 2 is even. A zero duration gives infinity, which ends a finite tween at once.
    const double legs = m_duration > 0.0f ? (m_elapsed - m_delay) / m_duration
                                          : std::numeric_limits<double>::infinity();
    const double totalLegs = m_cycles == kEndless
                                 ? std::numeric_limits<double>::infinity()
                                 : static_cast<double>(m_cycles) * (pingPong ? 2 : 1);
    if (legs >= totalLegs || (m_duration <= 0.0f && m_cycles == kEndless)) {
        // The exact end value, whatever the step: a ping-pong ends where it began.
        if (m_apply) {
            m_apply(EasedAt(pingPong ? 0.0f : 1.0f));
        }
        Complete();
        return true;
    }
    const double leg = std::floor(legs);
    const auto fraction = static_cast<float>(legs - leg);
    const bool backward = pingPong && std::fmod(leg, 2.0) == 1.0;
    if (m_apply) {
        m_apply(EasedAt(backward ? 1.0f - fraction : fraction));
    }
    return false;
}

void Tween::Complete() {
    // Set before the callback runs, so a handle used inside it already finds the tween inactive.
    m_done = true;
    // The final `apply` may have destroyed the guard, hence the second look at it.
    if (!m_onComplete || (m_guarded && !m_guard)) {
        return;
    }
    auto onComplete = std::move(m_onComplete);
    onComplete();
}

} // namespace engine
