#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A simple polygon (convex or not) through m_points, moved by m_offset. Concave outlines are
// split into convex pieces; a self-crossing outline is replaced by its convex hull (with a
// warning).
class PolygonCollider2D final : public Collider2D {
    ENGINE_OBJECT(PolygonCollider2D, Collider2D, "engine::PolygonCollider2D")
public:
    // Longer outlines are refused: splitting them would cost too much.
    static constexpr std::size_t kMaxPoints = 256;

    const std::vector<Vector2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points);

    void CollectShapes(std::vector<LocalShape2D>& out) const override;

private:
    std::vector<Vector2> m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    ENGINE_FIELDS(m_points)
    // One warning per collider, however often the shape is rebuilt.
    mutable bool m_warned = false;
};

} // namespace engine
