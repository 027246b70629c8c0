/*
 * Moves the object along x every frame towards the bound its direction names, and puts it on the
 * opposite bound once it has arrived.
 */
#include "app/core/widgets/LinearLoopingAnimationWithBounds.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Pemlo {

ENGINE_REGISTER(LinearLoopingAnimationWithBounds)

void LinearLoopingAnimationWithBounds::OnFrame() {
    engine::Component::OnFrame();
    const bool right = m_movementDirection == EMovementDirection::RIGHT;
    const engine::Vector2 target = right ? m_rightBound : m_leftBound;
    engine::Transform& transform = GetTransform();
    engine::Vector3 position = transform.LocalPosition();
    const float dx = position.x - target.x;
    const float dy = position.y - target.y;
    // Squared lengths avoid a square root. The y difference counts too although only x is moved,
    // so the object has to travel at the target bound's height.
    if (dx * dx + dy * dy > kArrivedDistance * kArrivedDistance) {
        position.x += (right ? 1.0f : -1.0f) * m_speed * engine::Time::DeltaTime();
        transform.SetLocalPosition(position);
        return;
    }
    const engine::Vector2 restart = right ? m_leftBound : m_rightBound;
    transform.SetLocalPosition({restart.x, restart.y, 0.0f});
}

} // namespace Pemlo
