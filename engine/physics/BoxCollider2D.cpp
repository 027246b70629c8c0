/*
 * Turns the stored size into one four-cornered polygon around the offset, and marks the shape
 * dirty when the size changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(BoxCollider2D)

void BoxCollider2D::SetSize(Vector2 size) {
    m_size = size;
    MarkShapeDirty();
}

void BoxCollider2D::CollectShapes(std::vector<LocalShape2D>& out) const {
    // One negative axis would reverse the corner winding; fabs makes {-2, 1} the same box as {2,
    // 1}, with half extents 1 and 0.5.
    const Vector2 half(std::fabs(m_size.x) * 0.5f, std::fabs(m_size.y) * 0.5f);
    const Vector2 c = Offset();
    LocalShape2D box;
    box.kind = LocalShape2D::Kind::Polygon;
    box.points = {{c.x - half.x, c.y - half.y},
                  {c.x + half.x, c.y - half.y},
                  {c.x + half.x, c.y + half.y},
                  {c.x - half.x, c.y + half.y}};
    out.push_back(std::move(box));
}

} // namespace engine
