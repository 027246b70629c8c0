#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "framework/ui/TweenEase.h"

// Moves its object to a world position and back, a number of times or without end.
class PingPongTweenAnimation : public engine::Component {
    ENGINE_OBJECT(PingPongTweenAnimation, engine::Component, "PingPongTweenAnimation")
public:
    PingPongTweenAnimation() = default;

    void OnStarted() override;

private:
    Kavri::TweenEase m_animationCurve{engine::Ease::Linear};
    engine::Vector3 m_toLocation;
    float m_timeToLocation = 1.0f;
    float m_delay = 0.0f;
    bool m_infiniteLoop = false;
    int m_numberOfLoops = 0;

    ENGINE_FIELDS(m_animationCurve, m_toLocation, m_timeToLocation, m_delay, m_infiniteLoop,
                  m_numberOfLoops)
};
