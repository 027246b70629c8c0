/*
 * Hands the whole motion to one tween when the component starts, so no per-frame code is needed;
 * with m_infiniteLoop set, m_numberOfLoops is ignored.
 */
#include "framework/effects/PingPongTweenAnimation.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER(PingPongTweenAnimation)

void PingPongTweenAnimation::OnStarted() {
    engine::Component::OnStarted();
    // An endless ping-pong never completes, so it needs no restart.
    const int cycles = m_infiniteLoop ? engine::Tween::kEndless : m_numberOfLoops;
    engine::Tweens::Move(GetGameObject(), m_toLocation, m_timeToLocation)
        .SetDelay(m_delay)
        .SetEase(m_animationCurve)
        .SetLoops(cycles, engine::TweenLoop::PingPong);
}
