#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <functional>

// A short sideways shake (the parental gate's number pad on a wrong answer).
class ShakeEffect : public engine::Component {
    ENGINE_OBJECT(ShakeEffect, engine::Component, "ShakeEffect")
public:
    static constexpr float kShakeOffsetX = 0.1f;
    static constexpr float kLegSeconds = 0.1f;

    ShakeEffect() = default;

    void OnCreated() override;

    // Shakes the object and then calls `action`.
    void Shake(std::function<void()> action);

    bool isShaking() const { return m_runningShakes > 0; }

private:
    engine::Vector3 m_initialPos;
    int m_runningShakes = 0;
};
