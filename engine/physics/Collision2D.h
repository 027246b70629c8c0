#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes2D.h"

#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// What a collision callback receives, seen from the receiving side: `collider` and `rigidbody`
// are the other side's; `ownCollider` and `ownRigidbody` the receiver's. Rigid bodies are empty
// for colliders without one. The handles test false once their target is destroyed.
struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;
    Ref<Collider2D> ownCollider;
    Ref<Rigidbody2D> ownRigidbody;
    // Empty for an exit.
    std::vector<ContactPoint2D> contacts;
    // The other body's velocity minus the receiver's (before the step, for an enter).
    Vector2 relativeVelocity;

    // The other collider's object and transform; null once it is gone.
    GameObject* GetGameObject() const;
    Transform* GetTransform() const;
};

} // namespace engine
