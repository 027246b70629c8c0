/*
 * Emits a single circle piece whose only point is the offset, and marks the shape dirty when the
 * radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(CircleCollider2D)

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius;
    MarkShapeDirty();
}

void CircleCollider2D::CollectShapes(std::vector<LocalShape2D>& out) const {
    LocalShape2D circle;
    circle.kind = LocalShape2D::Kind::Circle;
    circle.points = {Offset()};
    // A negative radius counts by its magnitude, so -0.5 gives 0.5.
    circle.radius = std::fabs(m_radius);
    out.push_back(std::move(circle));
}

} // namespace engine
