#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
} // namespace engine

namespace Pemlo {

// Base of the pieces a game spawns, drags or drops on. `index` is the piece's identity inside
// its game: a dragged piece matches a slot of the same index. The renderer and collider are
// looked up on the piece's own object when first read (and again once destroyed).
class ASpawnable : public engine::Component {
    ENGINE_OBJECT(ASpawnable, engine::Component, "Pemlo::ASpawnable")
public:
    ASpawnable() = default;

    engine::SpriteRenderer* spriteRenderer();
    engine::Collider2D* objCollider();

    // Hands out the piece's collider; overrides call the base first, then place or scale.
    virtual void Init(engine::Collider2D*& collider);

    int index = 0;

private:
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    engine::Ref<engine::Collider2D> m_collider;

    ENGINE_FIELDS(index)
};

} // namespace Pemlo
