/*
 * Turns a polygon outline into convex pieces for the physics world. New points only mark the shape
 * dirty; CollectShapes derives the pieces from them on each call.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Geometry2D.h"

#include <box2d/b2_common.h>

namespace engine {

ENGINE_REGISTER(PolygonCollider2D)

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    m_points = std::move(points);
    // A new outline may warn again, even if the previous one already did.
    m_warned = false;
    MarkShapeDirty();
}

void PolygonCollider2D::CollectShapes(std::vector<LocalShape2D>& out) const {
    if (!PointCountUsable(m_points.size(), kMaxPoints, m_warned)) {
        return;
    }
    std::vector<Vector2> outline;
    outline.reserve(m_points.size());
    for (const Vector2 p : m_points) {
        outline.push_back(p + Offset());
    }
    outline = Geometry2D::Weld(outline, b2_linearSlop);
    // Three points cannot cross themselves, so the test starts at four. Once warned, the test is
    // skipped, but decomposition still runs.
    if (!m_warned && outline.size() >= 4 && Geometry2D::SelfIntersects(outline)) {
        m_warned = true;
        Log::WarningF("PolygonCollider2D on '{}': the outline crosses itself; using its hull",
                      GetGameObject().Name());
    }
    for (auto& piece : Geometry2D::DecomposeConvex(outline, b2_maxPolygonVertices)) {
        LocalShape2D shape;
        shape.kind = LocalShape2D::Kind::Polygon;
        shape.points = std::move(piece);
        out.push_back(std::move(shape));
    }
}

} // namespace engine
