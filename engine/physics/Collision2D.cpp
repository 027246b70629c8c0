/*
 * Finds the other side's game object and transform through its collider handle on each call,
 * giving null once that handle is empty.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace engine {

GameObject* Collision2D::GetGameObject() const {
    Collider2D* other = collider.Get();
    return other ? other->GameObjectPtr() : nullptr;
}

Transform* Collision2D::GetTransform() const {
    GameObject* object = GetGameObject();
    return object ? &object->GetTransform() : nullptr;
}

} // namespace engine
