/*
 * Resolves a hit's body and transform through its collider reference at call time, giving null
 * once the collider is gone.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace engine {

Rigidbody2D* RaycastHit2D::GetRigidbody() const {
    Collider2D* hit = collider.Get();
    return hit ? hit->AttachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::GetTransform() const {
    Collider2D* hit = collider.Get();
    return hit ? &hit->GetTransform() : nullptr;
}

} // namespace engine
