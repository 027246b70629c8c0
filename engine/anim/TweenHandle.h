#pragma once

#include "engine/anim/Tween.h"

#include <functional>
#include <memory>

namespace engine {

// A weak handle to a running tween, for settings and cancelling. Settings chain:
//   Tweens::Scale(menu, Vector3::One(), 0.5f).SetEase(Ease::OutExpo).OnComplete(done);
// Once the tween is over every call does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : m_tween(std::move(tween)) {}

    // Still running: not completed, cancelled, or dead with its target.
    bool IsActive() const;
    // Stops it where it is, without its completion callback.
    void Cancel() const;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetEase(AnimationCurve curve);
    TweenHandle& SetDelay(float seconds);
    // `cycles` (>= 1) runs or there-and-back trips, or Tween::kEndless.
    TweenHandle& SetLoops(int cycles, TweenLoop loop = TweenLoop::Restart);
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // After the last cycle, once; never for an endless, cancelled or orphaned tween.
    TweenHandle& OnComplete(std::function<void()> onComplete);

    bool operator==(const TweenHandle& other) const {
        return m_tween.lock() == other.m_tween.lock();
    }

private:
    std::shared_ptr<Tween> Live() const;

    std::weak_ptr<Tween> m_tween;
};

} // namespace engine
