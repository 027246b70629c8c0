/*
 * Builds and links the nodes of the scene tree. An object owns its components and children, while
 * parent, scene and transform are plain pointers that the linking methods keep in step. Create and
 * AdoptChild put an object into the tree, and DetachFromOwner hands ownership back to the caller.
 * The Lifecycle hears of activation and new components only while an App exists and the object has
 * a scene, so a detached tree can be assembled without it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(GameObject)

GameObject::GameObject(std::string name, TransformKind kind) : Object(std::move(name)) {
    std::unique_ptr<Transform> transform;
    if (kind == TransformKind::Rect) {
        transform = std::make_unique<RectTransform>();
    } else {
        transform = std::make_unique<Transform>();
    }
    m_transform = transform.get();
    m_transform->m_gameObject = this;
    // The transform takes index 0, and CloneStructure relies on this when it starts copying at
    // index 1.
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order, like their construction.
    m_children.clear();
    // Popping one at a time fixes the order, which clear() would not guarantee. The transform at
    // index 0 goes last, so m_transform stays valid while the other components are destroyed.
    while (!m_components.empty()) {
        m_components.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent, TransformKind kind) {
    auto object = std::make_unique<GameObject>(std::move(name), kind);
    GameObject* raw = object.get();
    if (parent) {
        parent->GetGameObject().AdoptChild(std::move(object));
        return raw;
    }
    App& app = App::Require();
    Scene* scene = app.Scenes().ActiveScene();
    if (!scene) {
        scene = app.Scenes().CreateScene("Untitled");
        app.Scenes().SetActiveScene(*scene);
    }
    scene->AddRoot(std::move(object));
    return raw;
}

GameObject* GameObject::Child(std::size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

void GameObject::SetLayer(int layer) {
    // The range matches the 32 bits of a layer mask, where a layer is stored as 1u << layer.
    if (layer < 0 || layer >= 32) {
        Log::ErrorF("Layer {} is out of range 0..31 for object '{}'", layer, Name());
        return;
    }
    m_layer = layer;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    App* app = App::Current();
    if (app && m_scene) {
        app->GetLifecycle().RefreshActive(*this);
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.IsA(Component::StaticType()) || !type.create) {
        Log::ErrorF("Cannot add {} to '{}': not a concrete component class", type.fullName, Name());
        return nullptr;
    }
    // m_transform is set once in the constructor, so a second transform would sit in the list
    // without being the one in use.
    if (type.IsA(Transform::StaticType())) {
        Log::ErrorF("Cannot add a second transform to '{}'", Name());
        return nullptr;
    }
    std::unique_ptr<Object> object = type.create();
    std::unique_ptr<Component> component(static_cast<Component*>(object.release()));
    return AddComponentInstance(std::move(component));
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    App* app = App::Current();
    if (app && m_scene) {
        // Told last, so the Lifecycle sees a component that already has its owner and its place in
        // the list.
        app->GetLifecycle().ComponentAdded(*raw);
    }
    return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& component : m_components) {
        if (component->GetType().IsA(type) && !component->IsDestroyPending()) {
            return component.get();
        }
    }
    return nullptr;
}

void GameObject::Visit(const std::function<void(GameObject&)>& fn) {
    fn(*this);
    // Indexing with the size read again on each pass lets fn append children during the walk; a
    // range-based loop would be left with invalid iterators.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->Visit(fn);
    }
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, std::size_t index) {
    GameObject* raw = child.get();
    raw->m_parent = this;
    // The default index is the largest size_t, so with 3 children it clamps to 3 and the child is
    // appended.
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    raw->SetSceneRecursive(m_scene);
    raw->m_transform->MarkDirty();
    // Must follow SetSceneRecursive, because RefreshActive does nothing while m_scene is null.
    raw->RefreshActive();
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [&child](const auto& c) { return c.get() == &child; });
    if (it == m_children.end()) {
        return nullptr;
    }
    // Ownership is moved out before the erase, which would otherwise destroy the child.
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_children.erase(it);
    owned->m_parent = nullptr;
    return owned;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    // The parent is asked first because a nested object carries a scene pointer too, yet is not
    // one of the scene's roots.
    if (m_parent) {
        return m_parent->DetachChild(*this);
    }
    if (m_scene) {
        return m_scene->DetachRoot(*this);
    }
    return nullptr;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& child : m_children) {
        child->SetSceneRecursive(scene);
    }
}

} // namespace engine
