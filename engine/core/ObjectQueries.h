#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

// All components of a class in the loaded scenes and the persistent set, in hierarchy order.
// Objects and components waiting to be destroyed are left out.
std::vector<Component*> FindObjectsOfType(const std::function<bool(const Component&)>& match,
                                          bool includeInactive);
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> result;
    for (Component* c :
         FindObjectsOfType([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                           includeInactive)) {
        result.push_back(dynamic_cast<T*>(c));
    }
    return result;
}
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}
// The first active object with this name (roots and children), or null.
GameObject* FindGameObject(std::string_view name);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

} // namespace engine
