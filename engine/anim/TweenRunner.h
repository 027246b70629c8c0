#pragma once

#include "engine/anim/Tween.h"
#include "engine/anim/TweenHandle.h"

#include <memory>
#include <vector>

namespace engine {

class GameObject;

// The running tweens of one app, stepped in creation order. A tween made while tweens are being
// stepped (in a completion callback) first moves on the next frame.
class TweenRunner {
public:
    TweenHandle Add(std::shared_ptr<Tween> tween);
    void Update(float scaledSeconds, float unscaledSeconds);
    // Each cancels without completion callbacks; the counts are of tweens cancelled.
    int Cancel(const GameObject& target);
    int CancelAll();
    bool IsTweening(const GameObject& target) const;
    std::size_t ActiveCount() const;
    // Drops every tween at once (app shut-down).
    void Clear() { m_tweens.clear(); }

private:
    std::vector<std::shared_ptr<Tween>> m_tweens;
};

} // namespace engine
