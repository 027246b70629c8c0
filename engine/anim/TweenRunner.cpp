/*
 * Owns the running tweens and steps them once per Update. Add appends to the list, Cancel and
 * CancelAll only mark tweens as done, and Update erases the marked ones after its loop, so
 * callbacks can add and cancel while the loop is walking the list by index.
 */
#include "engine/anim/TweenRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine {

TweenHandle TweenRunner::Add(std::shared_ptr<Tween> tween) {
    TweenHandle handle{std::weak_ptr<Tween>(tween)};
    m_tweens.push_back(std::move(tween));
    return handle;
}

void TweenRunner::Update(float scaledSeconds, float unscaledSeconds) {
    // Fixed before the loop, which keeps tweens appended by callbacks out of this pass.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: callbacks may add tweens and so move the list.
        const std::shared_ptr<Tween> tween = m_tweens[i];
        // A callback of an earlier tween in this pass may have cancelled this one, or destroyed
        // its guard.
        if (tween->IsDone()) {
            continue;
        }
        // Caught per tween, so one failing callback does not keep the later tweens from moving.
        try {
            tween->Step(tween->UsesUnscaledTime() ? unscaledSeconds : scaledSeconds);
        } catch (const std::exception& e) {
            Log::ErrorF("a tween callback failed and the tween was stopped: {}", e.what());
            tween->Cancel();
        } catch (...) {
            Log::Error("a tween callback failed and the tween was stopped");
            tween->Cancel();
        }
    }
    std::erase_if(m_tweens, [](const std::shared_ptr<Tween>& tween) { return tween->IsDone(); });
}

int TweenRunner::Cancel(const GameObject& target) {
    int cancelled = 0;
    for (const auto& tween : m_tweens) {
        // A tween without a target answers null here and so matches no object; only CancelAll or
        // its handle reaches it.
        if (!tween->IsDone() && tween->Target() == &target) {
            tween->Cancel();
            ++cancelled;
        }
    }
    return cancelled;
}

int TweenRunner::CancelAll() {
    int cancelled = 0;
    for (const auto& tween : m_tweens) {
        if (!tween->IsDone()) {
            tween->Cancel();
            ++cancelled;
        }
    }
    return cancelled;
}

bool TweenRunner::IsTweening(const GameObject& target) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const std::shared_ptr<Tween>& tween) {
        return !tween->IsDone() && tween->Target() == &target;
    });
}

// Counted rather than taken from the list size, because cancelled tweens stay listed until the
// next Update.
std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(),
                      [](const std::shared_ptr<Tween>& tween) { return !tween->IsDone(); }));
}

} // namespace engine
