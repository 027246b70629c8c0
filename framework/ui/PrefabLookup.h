#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Kavri {

// Raises engine::MissingReferenceError "<full class name> : Prefab not found".
[[noreturn]] void ThrowPrefabNotFound(const std::string& fullClassName);

// The component of exactly class T on the root of the first template that carries one.
template <typename T>
T* FindPrefabComponent(const std::vector<std::shared_ptr<engine::Template>>& templates) {
    for (const auto& entry : templates) {
        engine::GameObject* root = entry ? entry->Root() : nullptr;
        if (!root) {
            continue;
        }
        for (std::size_t i = 0; i < root->ComponentCount(); ++i) {
            engine::Component* component = root->ComponentAt(i);
            if (typeid(*component) == typeid(T)) {
                return static_cast<T*>(component);
            }
        }
    }
    ThrowPrefabNotFound(T::StaticType().fullName);
}

} // namespace Kavri
