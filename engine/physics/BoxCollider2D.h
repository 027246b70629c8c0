#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of m_size centred on m_offset.
class BoxCollider2D final : public Collider2D {
    ENGINE_OBJECT(BoxCollider2D, Collider2D, "engine::BoxCollider2D")
public:
    Vector2 Size() const { return m_size; }
    void SetSize(Vector2 size);

    void CollectShapes(std::vector<LocalShape2D>& out) const override;

private:
    Vector2 m_size = Vector2::One();
    ENGINE_FIELDS(m_size)
};

} // namespace engine
