/*
 * Caches a piece's renderer and collider. Each accessor searches the object only while its Ref is
 * empty, so a missing component is looked up again on every call and comes back as null.
 */
#include "app/core/kit/ASpawnable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Pemlo {

ENGINE_REGISTER(ASpawnable)

engine::SpriteRenderer* ASpawnable::spriteRenderer() {
    if (!m_spriteRenderer) {
        m_spriteRenderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    }
    return m_spriteRenderer.Get();
}

engine::Collider2D* ASpawnable::objCollider() {
    if (!m_collider) {
        m_collider = GetGameObject().GetComponent<engine::Collider2D>();
    }
    return m_collider.Get();
}

void ASpawnable::Init(engine::Collider2D*& collider) {
    collider = objCollider();
}

} // namespace Pemlo
