#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <memory>
#include <type_traits>

namespace engine {

// Deep copy of an object tree with every component's declared fields; references inside the
// tree point at the copies. An active copy has run OnCreated/OnEnabled before this returns.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent, const Vector3& position,
                        const Quaternion& rotation);

// A copy of a component's object; answers the copy's component at the same index.
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original,
                                                        Transform* parent = nullptr) {
    const GameObject& source = original.GetGameObject();
    GameObject* copy = Instantiate(source, parent);
    if (!copy) {
        return nullptr;
    }
    for (std::size_t i = 0; i < source.ComponentCount(); ++i) {
        if (source.ComponentAt(i) == &original) {
            return dynamic_cast<T*>(copy->ComponentAt(i));
        }
    }
    return nullptr;
}

// A copy of an object tree that belongs to no scene and runs no hooks (templates, tests).
std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

} // namespace engine
