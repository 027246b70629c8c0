#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of m_radius centred on m_offset; a non-uniform scale grows it by the larger axis.
class CircleCollider2D final : public Collider2D {
    ENGINE_OBJECT(CircleCollider2D, Collider2D, "engine::CircleCollider2D")
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

    void CollectShapes(std::vector<LocalShape2D>& out) const override;

private:
    float m_radius = 0.5f;
    ENGINE_FIELDS(m_radius)
};

} // namespace engine
