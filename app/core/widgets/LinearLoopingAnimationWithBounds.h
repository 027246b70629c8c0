#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector2.h"

#include <cstdint>

namespace Pemlo {

// A drift along x from one bound to the other, then a jump back to the first (clouds, fish).
class LinearLoopingAnimationWithBounds : public engine::Component {
    ENGINE_OBJECT(LinearLoopingAnimationWithBounds, engine::Component,
                  "Pemlo::LinearLoopingAnimationWithBounds")
public:
    enum class EMovementDirection : std::int32_t { LEFT = 0, RIGHT = 1 };
    ENGINE_NESTED_ENUM(EMovementDirection, LEFT, RIGHT)

    // Closer than this (units) to the target bound counts as arrived.
    static constexpr float kArrivedDistance = 0.1f;

    void OnFrame() override;

private:
    // Local positions.
    engine::Vector2 m_leftBound;
    engine::Vector2 m_rightBound;
    EMovementDirection m_movementDirection = EMovementDirection::RIGHT;
    // Units a second.
    float m_speed = 1.0f;

    ENGINE_FIELDS(m_leftBound, m_rightBound, m_movementDirection, m_speed)
};

} // namespace Pemlo
