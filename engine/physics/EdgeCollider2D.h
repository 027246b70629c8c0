#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// An open chain of segments through m_points (moved by m_offset): a line with no inside, so
// point tests never hit it while rays and bodies do.
class EdgeCollider2D final : public Collider2D {
    ENGINE_OBJECT(EdgeCollider2D, Collider2D, "engine::EdgeCollider2D")
public:
    static constexpr std::size_t kMaxPoints = 1024;

    const std::vector<Vector2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points);

    void CollectShapes(std::vector<LocalShape2D>& out) const override;

private:
    std::vector<Vector2> m_points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    ENGINE_FIELDS(m_points)
    mutable bool m_warned = false;
};

} // namespace engine
