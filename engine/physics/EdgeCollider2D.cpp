/*
 * Splits the point list into separate two-point edges moved by the offset, or emits nothing when
 * the list is too long.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

ENGINE_REGISTER(EdgeCollider2D)

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    m_points = std::move(points);
    m_warned = false;
    MarkShapeDirty();
}

void EdgeCollider2D::CollectShapes(std::vector<LocalShape2D>& out) const {
    if (!PointCountUsable(m_points.size(), kMaxPoints, m_warned)) {
        return;
    }
    // Three points give two edges. Writing i + 1 avoids the unsigned wraparound of size() - 1 on
    // an empty list.
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i) {
        LocalShape2D edge;
        edge.kind = LocalShape2D::Kind::Edge;
        edge.points = {m_points[i] + Offset(), m_points[i + 1] + Offset()};
        out.push_back(std::move(edge));
    }
}

} // namespace engine
