#pragma once

#include "engine/core/FrameHooks.h"
#include "engine/core/Ref.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {

class Component;
class GameObject;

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
    void ForEachIn(std::vector<Component*>& list, const char* hook, Fn&& fn);
    static FrameHookMask HooksOf(const Component& component);
    // A started, enabled component joins the passes of the frame hooks its class overrides.
    void ListForFrameHooks(Component& component);

    // Every enabled component (the rare hooks: pause, focus, quit)...
    std::vector<Component*> m_live;
    // ...and the started ones whose class overrides each frame hook.
    std::array<std::vector<Component*>, kFrameHookCount> m_hookLists;
    std::size_t m_liveCount = 0;
    bool m_needsCompact = false;
    int m_iterating = 0;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
};

} // namespace engine
