#pragma once

#include "engine/core/Reflection.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Transform;
class Scene;
struct Quaternion;
struct Vector3;

enum class TransformKind { Plain, Rect };

// A named node of the scene tree: tag, layer, active flag, one transform, ordered children and
// ordered components. Owned by its scene (roots) or its parent.
class GameObject final : public Object {
    ENGINE_OBJECT(GameObject, Object, "engine::GameObject")
public:
    explicit GameObject(std::string name = "GameObject", TransformKind kind = TransformKind::Plain);
    ~GameObject() override;

    // A new object at the root of the active scene, or under `parent`.
    static GameObject* Create(std::string name, Transform* parent = nullptr,
                              TransformKind kind = TransformKind::Plain);

    Transform& GetTransform() const { return *m_transform; }
    Scene* GetScene() const { return m_scene; }
    GameObject* Parent() const { return m_parent; }
    std::size_t ChildCount() const { return m_children.size(); }
    GameObject* Child(std::size_t index) const;

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return m_destroyPending; }

    template <typename T>
    T* AddComponent() {
        return static_cast<T*>(AddComponentInstance(std::make_unique<T>()));
    }
    Component* AddComponent(const TypeInfo& type);
    Component* AddComponentInstance(std::unique_ptr<Component> component);

    std::size_t ComponentCount() const { return m_components.size(); }
    Component* ComponentAt(std::size_t index) const { return m_components[index].get(); }

    // Look-ups by class or interface (dynamic_cast), in component order.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth first: this object, then its children in order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents up to the root.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    Component* GetComponent(const TypeInfo& type) const;

    // Calls fn on this object and every descendant, depth first.
    void Visit(const std::function<void(GameObject&)>& fn);

    // Takes ownership of a detached object as a child at `index` (documents, copies).
    void AdoptChild(std::unique_ptr<GameObject> child,
                    std::size_t index = static_cast<std::size_t>(-1));
    // Releases this object from its parent or scene; the caller owns it afterwards.
    std::unique_ptr<GameObject> DetachFromOwner();

private:
    friend class Transform;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;

    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void SetSceneRecursive(Scene* scene);
    void RefreshActive();

    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyPending = false;
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : m_components) {
        if (auto* match = dynamic_cast<T*>(component.get());
            match && !component->IsDestroyPending()) {
            return match;
        }
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : m_components) {
        if (auto* match = dynamic_cast<T*>(component.get());
            match && !component->IsDestroyPending()) {
            out.push_back(match);
        }
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : m_children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto collect = [&out, includeInactive](const GameObject& object, auto& self) -> void {
        if (!includeInactive && !object.m_activeInHierarchy) {
            return;
        }
        object.GetComponents(out);
        for (const auto& child : object.m_children) {
            self(*child, self);
        }
    };
    collect(*this, collect);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object; object = object->m_parent) {
        if (!includeInactive && !object->m_activeInHierarchy) {
            continue;
        }
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
