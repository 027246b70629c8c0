#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;
struct Quaternion;
struct Vector3;

// Drives the hooks of every component of one app: activation, enabling, start, the per-frame
// callbacks, and deferred destruction.
class Lifecycle {
public:
    Lifecycle() = default;
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Recomputes active-in-hierarchy below `object` and runs the hooks of what changed.
    void RefreshActive(GameObject& object);
    // A component added to an object: runs OnCreated/OnEnabled when the object is active.
    void ComponentAdded(Component& component);
    void SetComponentEnabled(Component& component, bool enabled);

    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    // Destroys now, with hooks (used at safe points: scene unload, shut-down).
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    // Step 7 of the frame.
    void ProcessDestroyQueue();

    // Steps of the frame loop; each calls every enabled component that was live when it began.
    void RunStarts();
    void RunFrame();
    void RunLateFrame();
    void RunFixedStep();
    void RunBeforeRender();
    void RunPause(bool paused);
    void RunFocus(bool focused);
    void RunQuit();

    std::size_t LiveCount() const { return m_liveCount; }

    // Calls a hook of one component, logging (not propagating) anything it throws.
    static void Guard(Component& component, const char* hook, const std::function<void()>& call);

private:
    static std::vector<Ref<Component>> SnapshotComponents(const GameObject& object);
    static std::vector<Ref<GameObject>> SnapshotChildren(const GameObject& object);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void Enable(Component& component);
    void Disable(Component& component);
    void DestroyTree(GameObject& object);
    void DestroyComponentHooks(Component& component);
    void Compact();
    template <typename Fn>
    void ForEachLive(const char* hook, bool startedOnly, Fn&& fn);

    std::vector<Component*> m_live;
    std::size_t m_liveCount = 0;
    bool m_needsCompact = false;
    int m_iterating = 0;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
};

// Deep copy of an object tree with every component's declared fields; references inside the
// tree point at the copies. An active copy has run OnCreated/OnEnabled before this returns.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent, const Vector3& position,
                        const Quaternion& rotation);
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original,
                                                        Transform* parent = nullptr);

// Deferred: the target stays usable until the end of this frame's updates.
void Destroy(GameObject* object);
void Destroy(Component* component);

// All components of a class in the loaded scenes and the persistent set, in hierarchy order.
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

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, Transform* parent) {
    const GameObject& source = original.GetGameObject();
    GameObject* copy = Instantiate(source, parent);
    if (!copy) {
        return nullptr;
    }
    // The same component index on the copy.
    for (std::size_t i = 0; i < source.ComponentCount(); ++i) {
        if (source.ComponentAt(i) == &original) {
            return dynamic_cast<T*>(copy->ComponentAt(i));
        }
    }
    return nullptr;
}

} // namespace engine

namespace engine {
// A copy of an object tree that belongs to no scene and runs no hooks (templates, tests).
std::unique_ptr<GameObject> CloneDetached(const GameObject& original);
} // namespace engine
