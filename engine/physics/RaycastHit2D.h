#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// One hit of a ray or point query. Tests false when nothing was hit (or the collider is gone).
struct RaycastHit2D {
    Ref<Collider2D> collider;
    // Where the ray enters the collider (the ray's origin when it starts inside).
    Vector2 point;
    // The surface normal there; for hits at the origin it points against the ray, and it is
    // zero for point tests.
    Vector2 normal;
    // From the origin, in world units, and as a share of the query's length.
    float distance = 0.0f;
    float fraction = 0.0f;

    explicit operator bool() const { return collider.Get() != nullptr; }
    Collider2D* GetCollider() const { return collider.Get(); }
    Rigidbody2D* GetRigidbody() const;
    Transform* GetTransform() const;
};

} // namespace engine
