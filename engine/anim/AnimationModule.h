#pragma once

#include "engine/anim/TweenRunner.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Animation;
class Animator;

// Step 5 of the frame: tweens, then animators, then plain animations, each in the order they
// were enabled. One per app (order 40), so every app starts with no tweens.
class AnimationModule final : public EngineModule {
public:
    // The module of the current app; null without one.
    static AnimationModule* Current();

    TweenRunner& Tweens() { return m_tweens; }

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& animation);
    void Remove(Animation& animation);

    // Steps everything by these times (the frame calls it with the frame's times).
    void Advance(float scaledSeconds, float unscaledSeconds);

    void AfterRoutines(App& app) override;
    void OnAppShutdown(App& app) override;

private:
    void Compact();

    TweenRunner m_tweens;
    // Removed entries are emptied in place and dropped after the step, so enabling or
    // disabling from an event handler is safe.
    std::vector<Ref<Animator>> m_animators;
    std::vector<Ref<Animation>> m_animations;
};

} // namespace engine
