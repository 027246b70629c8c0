/*
 * Forwards settings and cancelling to a tween that it does not keep alive. Each method asks Live
 * for the tween and does nothing when that answers null; the setters still return the handle, so a
 * chain on an empty or finished one runs through harmlessly.
 */
#include "engine/anim/TweenHandle.h"

namespace engine {

std::shared_ptr<Tween> TweenHandle::Live() const {
    auto tween = m_tween.lock();
    // Existing is not enough: a finished or cancelled tween can stay in the runner's list until
    // its next clean-up.
    return tween && !tween->IsDone() ? tween : nullptr;
}

bool TweenHandle::IsActive() const {
    return Live() != nullptr;
}

void TweenHandle::Cancel() const {
    if (auto tween = Live()) {
        tween->Cancel();
    }
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto tween = Live()) {
        tween->SetEase(ease);
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(AnimationCurve curve) {
    if (auto tween = Live()) {
        tween->SetEaseCurve(std::move(curve));
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto tween = Live()) {
        tween->SetDelay(seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int cycles, TweenLoop loop) {
    if (auto tween = Live()) {
        tween->SetLoops(cycles, loop);
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    if (auto tween = Live()) {
        tween->SetUnscaledTime(unscaled);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> onComplete) {
    if (auto tween = Live()) {
        tween->SetOnComplete(std::move(onComplete));
    }
    return *this;
}

} // namespace engine
