/*
 * Runs component hooks when game objects turn active or inactive, on each frame step and at
 * destruction. State changes enter through RefreshActive, ComponentAdded or SetComponentEnabled
 * and end in Enable or Disable, which maintain m_live and the per-hook lists the Run passes walk.
 * The created, enabled and started flags are set before their hooks are called, so a hook that
 * calls back in sees the new state. Activation and teardown walk snapshots of Refs, while frame
 * passes walk lists whose slots are emptied, not erased. Destroy only queues; ProcessDestroyQueue
 * does the work.
 */
#include "engine/core/Lifecycle.h"
#include "engine/core/Destroy.h"

#include "engine/core/App.h"
#include "engine/core/Demangle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <typeinfo>

namespace engine {
namespace {

// Marks an index as "in no list", for m_liveIndex and for each m_hookIndex entry.
constexpr std::size_t kNotLive = static_cast<std::size_t>(-1);
constexpr std::size_t kPrefetchAhead = 8;
// Rounds of a walk whose hooks may queue more of the same work (starts, destruction).
constexpr int kMaxRounds = 64;

// Objects that step 7 is tearing down right now (a stack: destruction runs synchronously). An
// object merely waiting to be destroyed stays usable, so it follows its own and its parents'
// flags like any other until then.
std::vector<const GameObject*>& TearingDown() {
    static std::vector<const GameObject*> objects;
    return objects;
}

// Compares addresses only, so entries must leave the list once their objects are gone.
bool IsTearingDown(const GameObject& object) {
    const auto& objects = TearingDown();
    return std::find(objects.begin(), objects.end(), &object) != objects.end();
}

// Relies on the parent's state being up to date, which is why Activate and Deactivate set the
// object's own flag before they refresh its children.
bool ComputeActive(const GameObject& object) {
    if (!object.ActiveSelf() || !object.GetScene() || !object.GetScene()->IsLoaded()) {
        return false;
    }
    const GameObject* parent = object.Parent();
    return !parent || parent->ActiveInHierarchy();
}

void StopRoutinesOf(Component& component) {
    if (App* app = App::Current()) {
        app->Routines().StopAll(component);
    }
}

} // namespace

// Handles to what an object holds now: hooks may add, remove or destroy anything meanwhile.
std::vector<Ref<Component>> Lifecycle::SnapshotComponents(const GameObject& object) {
    std::vector<Ref<Component>> components;
    components.reserve(object.m_components.size());
    for (const auto& c : object.m_components) {
        components.emplace_back(c.get());
    }
    return components;
}

std::vector<Ref<GameObject>> Lifecycle::SnapshotChildren(const GameObject& object) {
    std::vector<Ref<GameObject>> children;
    children.reserve(object.m_children.size());
    for (const auto& child : object.m_children) {
        children.emplace_back(child.get());
    }
    return children;
}

namespace {

// Logs the exception being handled as thrown by a hook; call only inside a catch block.
void LogHookException(const Component& component, const char* hook) {
    // Rethrowing the current exception lets one function sort out its type for every catch block
    // that calls it.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::ErrorF("{} in {}.{}: {}", DemangledName(typeid(e)), component.GetType().fullName, hook,
                    e.what());
    } catch (...) {
        Log::ErrorF("Unknown exception in {}.{}", component.GetType().fullName, hook);
    }
}

// Refuses to destroy a transform, with the remedy.
bool RefuseTransform(const Component& component) {
    if (!dynamic_cast<const Transform*>(&component)) {
        return false;
    }
    Log::ErrorF("The transform of '{}' cannot be destroyed; destroy the object instead",
                component.GetGameObject().Name());
    return true;
}

} // namespace

void Lifecycle::Guard(Component& component, const char* hook, const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        LogHookException(component, hook);
    }
}

void Lifecycle::RefreshActive(GameObject& object) {
    const bool active = !IsTearingDown(object) && ComputeActive(object);
    // An unchanged object ends the walk here. A child switched off by its own flag stays inactive
    // when its parent activates, so neither it nor anything below it gets a hook.
    if (active == object.m_activeInHierarchy) {
        return;
    }
    if (active) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

// Creates and enables the components first, then refreshes the children, so a parent's hooks run
// before those of its descendants. A component added by a hook is missing from the snapshot, but
// ComponentAdded has already run its hooks because the active flag is set.
void Lifecycle::Activate(GameObject& object) {
    object.m_activeInHierarchy = true;
    Ref<GameObject> self(&object);
    // Hooks may add, remove or deactivate anything; re-check after each call.
    const std::vector<Ref<Component>> components = SnapshotComponents(object);
    for (auto& ref : components) {
        // Test self first: the object may be gone, and then its flag must not be read. If a hook
        // deactivated the object, the nested Deactivate has dealt with the components and
        // children, so this walk stops.
        if (!self || !object.m_activeInHierarchy) {
            return;
        }
        Component* component = ref.Get();
        if (!component || component->m_destroyPending || component->m_destroyed) {
            continue;
        }
        if (!component->m_created) {
            component->m_created = true;
            Guard(*component, "OnCreated", [component] { component->OnCreated(); });
        }
        // OnCreated may have destroyed the component, switched it off or enabled it already;
        // m_enabledInEffect keeps OnEnabled from running twice.
        if (ref && component->m_enabled && !component->m_enabledInEffect &&
            object.m_activeInHierarchy) {
            Enable(*component);
        }
    }
    const std::vector<Ref<GameObject>> children = SnapshotChildren(object);
    for (auto& child : children) {
        if (!self || !object.m_activeInHierarchy) {
            return;
        }
        // A hook may have moved the child to another parent, whose state then decides for it.
        if (GameObject* c = child.Get(); c && c->m_parent == &object) {
            RefreshActive(*c);
        }
    }
}

void Lifecycle::Deactivate(GameObject& object) {
    object.m_activeInHierarchy = false;
    Ref<GameObject> self(&object);
    const std::vector<Ref<Component>> components = SnapshotComponents(object);
    for (auto& ref : components) {
        if (Component* component = ref.Get()) {
            if (component->m_enabledInEffect) {
                Disable(*component);
            }
            // Runs for disabled components too, and after Disable so that routines begun in
            // OnDisabled are also stopped. Disable itself stops none, so switching off just the
            // component does not end its routines here.
            StopRoutinesOf(*component);
        }
    }
    if (!self) {
        return;
    }
    const std::vector<Ref<GameObject>> children = SnapshotChildren(object);
    for (auto& child : children) {
        if (GameObject* c = child.Get(); c && c->m_activeInHierarchy) {
            RefreshActive(*c);
        }
    }
}

// Does nothing on an inactive object; Activate creates the component later. Expects a component
// that has not been created yet, since m_created is not checked.
void Lifecycle::ComponentAdded(Component& component) {
    GameObject& object = component.GetGameObject();
    if (!object.m_activeInHierarchy) {
        return;
    }
    Ref<Component> ref(&component);
    component.m_created = true;
    Guard(component, "OnCreated", [&component] { component.OnCreated(); });
    if (ref && component.m_enabled && !component.m_enabledInEffect && object.m_activeInHierarchy) {
        Enable(component);
    }
}

// m_enabled holds what was asked for, m_enabledInEffect what the hooks have been told. On an
// inactive object, or before OnCreated, only the request is stored and Activate applies it later.
void Lifecycle::SetComponentEnabled(Component& component, bool enabled) {
    component.m_enabled = enabled;
    if (!component.GetGameObject().m_activeInHierarchy || !component.m_created ||
        component.m_destroyed) {
        return;
    }
    if (enabled && !component.m_enabledInEffect) {
        Enable(component);
    } else if (!enabled && component.m_enabledInEffect) {
        Disable(component);
    }
}

void Lifecycle::Enable(Component& component) {
    component.m_enabledInEffect = true;
    if (component.TakesPartInFrame()) {
        // The component remembers its slot so that Disable can clear it without a search.
        component.m_liveIndex = m_live.size();
        m_live.push_back(&component);
        ++m_liveCount;
        // OnStarted runs once per component, so one enabled again goes straight back to its frame
        // hooks. Enabling, disabling and enabling before the first start queues it twice;
        // RunStarts skips the second entry because m_started is set by then.
        if (component.m_started) {
            ListForFrameHooks(component);
        } else {
            m_pendingStart.emplace_back(&component);
        }
    }
    Guard(component, "OnEnabled", [&component] { component.OnEnabled(); });
}

void Lifecycle::Disable(Component& component) {
    component.m_enabledInEffect = false;
    if (component.m_liveIndex != kNotLive) {
        // Empty the slot instead of erasing it: a pass may be walking this list by index, and a
        // shift would make it skip a component. Compact closes the gaps later.
        m_live[component.m_liveIndex] = nullptr;
        component.m_liveIndex = kNotLive;
        --m_liveCount;
        for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
            if (std::size_t& index = component.m_hookIndex[hook]; index != kNotLive) {
                m_hookLists[hook][index] = nullptr;
                index = kNotLive;
            }
        }
        m_needsCompact = true;
    }
    Guard(component, "OnDisabled", [&component] { component.OnDisabled(); });
}

// Closes the gaps left by Disable, but not while a pass is running, nested ones included. With [A,
// null, B], B moves to slot 1, its stored index becomes 1 and the size drops to 2.
void Lifecycle::Compact() {
    if (!m_needsCompact || m_iterating > 0) {
        return;
    }
    // Order is kept: hooks run in the order components were enabled.
    auto compact = [](std::vector<Component*>& list, auto&& indexOf) {
        std::size_t write = 0;
        for (Component* c : list) {
            if (c) {
                indexOf(*c) = write;
                list[write++] = c;
            }
        }
        list.resize(write);
    };
    compact(m_live, [](Component& c) -> std::size_t& { return c.m_liveIndex; });
    for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
        compact(m_hookLists[hook],
                [hook](Component& c) -> std::size_t& { return c.m_hookIndex[hook]; });
    }
    m_needsCompact = false;
}

// Adds the component at the end of the list of each hook in its mask. The index check keeps it
// from being listed, and so called, twice.
void Lifecycle::ListForFrameHooks(Component& component) {
    const FrameHookMask hooks = HooksOf(component);
    for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
        if ((hooks & FrameHookBit(static_cast<FrameHook>(hook))) &&
            component.m_hookIndex[hook] == kNotLive) {
            component.m_hookIndex[hook] = m_hookLists[hook].size();
            m_hookLists[hook].push_back(&component);
        }
    }
}

FrameHookMask Lifecycle::HooksOf(const Component& component) {
    const TypeInfo& type = component.GetType();
    // A subclass without its own class declaration answers its base's type: call it for all.
    return type.cppType && *type.cppType == typeid(component) ? type.frameHooks : kAllFrameHooks;
}

// Calls fn on the non-null entries that were in the list when the pass began. Entries added
// meanwhile lie beyond count and wait for the next pass. The list is read by index because a hook
// that enables a component can make the vector reallocate, and it cannot shrink below count
// because Compact refuses to run while m_iterating is above zero.
template <typename Fn>
void Lifecycle::ForEachIn(std::vector<Component*>& list, const char* hook, Fn&& fn) {
    Compact();
    ++m_iterating;
    const std::size_t count = list.size();
    // One try block around the whole pass costs nothing until a hook throws; then the pass
    // logs and goes on with the next component.
    std::size_t i = 0;
    while (i < count) {
        Component* current = nullptr;
        try {
            for (; i < count; ++i) {
                // Components lie all over the heap; with many of them each visit would wait on
                // memory. Asking for a few ahead lets those waits overlap.
                if (i + kPrefetchAhead < count) {
                    __builtin_prefetch(list[i + kPrefetchAhead]);
                }
                current = list[i];
                if (current) {
                    fn(*current);
                }
            }
        } catch (...) {
            LogHookException(*current, hook);
            // Step past the component that threw, or it would be called again without end. A throw
            // at index 3 is logged and the outer loop resumes at 4.
            ++i;
        }
    }
    --m_iterating;
}

void Lifecycle::RunStarts() {
    // Components enabled by another's OnStarted start in the same pass.
    for (int round = 0; round < kMaxRounds && !m_pendingStart.empty(); ++round) {
        std::vector<Ref<Component>> pending;
        // Swapping empties the queue first, so an OnStarted that enables more components fills the
        // next round's list, not the one being walked.
        pending.swap(m_pendingStart);
        for (auto& ref : pending) {
            Component* component = ref.Get();
            // A component disabled before its start is dropped here without loss: m_started is
            // still false, so the next Enable queues it again.
            if (!component || component->m_started || !component->m_enabledInEffect) {
                continue;
            }
            component->m_started = true;
            // Listed first: an OnStarted that disables its component takes it off again.
            ListForFrameHooks(*component);
            Guard(*component, "OnStarted", [component] { component->OnStarted(); });
        }
    }
    if (!m_pendingStart.empty()) {
        Log::WarningF("OnStarted kept enabling components for {} rounds; {} more start on the "
                      "next frame",
                      kMaxRounds, m_pendingStart.size());
    }
}

void Lifecycle::RunFrame() {
    ForEachIn(m_hookLists[static_cast<std::size_t>(FrameHook::Frame)], "OnFrame",
              [](Component& c) { c.OnFrame(); });
}

void Lifecycle::RunLateFrame() {
    ForEachIn(m_hookLists[static_cast<std::size_t>(FrameHook::LateFrame)], "OnLateFrame",
              [](Component& c) { c.OnLateFrame(); });
}

void Lifecycle::RunFixedStep() {
    ForEachIn(m_hookLists[static_cast<std::size_t>(FrameHook::FixedStep)], "OnFixedStep",
              [](Component& c) { c.OnFixedStep(); });
}

void Lifecycle::RunBeforeRender() {
    ForEachIn(m_hookLists[static_cast<std::size_t>(FrameHook::BeforeRender)], "OnBeforeRender",
              [](Component& c) { c.OnBeforeRender(); });
}

// Walks m_live rather than a hook list, so it also reaches enabled components that have not
// started yet. RunFocus and RunQuit do the same.
void Lifecycle::RunPause(bool paused) {
    ForEachIn(m_live, "OnAppPause", [paused](Component& c) { c.OnAppPause(paused); });
}

void Lifecycle::RunFocus(bool focused) {
    ForEachIn(m_live, "OnAppFocus", [focused](Component& c) { c.OnAppFocus(focused); });
}

void Lifecycle::RunQuit() {
    ForEachIn(m_live, "OnAppQuit", [](Component& c) { c.OnAppQuit(); });
}

// The pending flag makes repeated requests harmless. DestroyTree sets it as well, so a hook that
// asks to destroy an object already being torn down queues nothing.
void Lifecycle::QueueDestroy(GameObject& object) {
    if (object.m_destroyPending) {
        return;
    }
    object.m_destroyPending = true;
    m_destroyObjects.emplace_back(&object);
}

void Lifecycle::QueueDestroy(Component& component) {
    if (component.m_destroyPending) {
        return;
    }
    component.m_destroyPending = true;
    m_destroyComponents.emplace_back(&component);
}

void Lifecycle::ProcessDestroyQueue() {
    // Hooks may destroy more; bounded so a cycle of re-creation cannot hang the frame.
    for (int round = 0; round < kMaxRounds; ++round) {
        if (m_destroyObjects.empty() && m_destroyComponents.empty()) {
            break;
        }
        // Components go before objects, so one queued on its own gets its hooks before its object
        // is torn down. Each queue is swapped out because hooks may add to it. A child queued
        // together with its parent may be gone when its turn comes, and its empty Ref is skipped.
        std::vector<Ref<Component>> components;
        components.swap(m_destroyComponents);
        for (auto& ref : components) {
            if (Component* component = ref.Get()) {
                DestroyNow(*component);
            }
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(m_destroyObjects);
        for (auto& ref : objects) {
            if (GameObject* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
    if (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        Log::WarningF("OnDestroyed kept destroying more for {} rounds; {} objects and {} "
                      "components are destroyed on the next frame",
                      kMaxRounds, m_destroyObjects.size(), m_destroyComponents.size());
    }
    Compact();
}

// Runs OnDisabled, then OnDestroyed, at most once per component. OnDestroyed is left out if
// OnCreated never ran. m_destroyed is set before OnDestroyed so that a nested call returns at once
// and SetComponentEnabled can no longer enable the component.
void Lifecycle::DestroyComponentHooks(Component& component) {
    if (component.m_destroyed) {
        return;
    }
    if (component.m_enabledInEffect) {
        Disable(component);
    }
    component.m_destroyed = true;
    StopRoutinesOf(component);
    if (component.m_created) {
        Guard(component, "OnDestroyed", [&component] { component.OnDestroyed(); });
    }
    // Catches routines that OnDestroyed itself began.
    StopRoutinesOf(component);
}

// Runs the hooks of the whole subtree, deepest objects first, without freeing any of it. Being on
// the TearingDown list makes RefreshActive treat these objects as inactive, so a hook cannot
// activate them again. DestroyNow takes the entries off.
void Lifecycle::DestroyTree(GameObject& object) {
    object.m_destroyPending = true;
    TearingDown().push_back(&object);
    const std::vector<Ref<GameObject>> children = SnapshotChildren(object);
    for (auto& child : children) {
        if (GameObject* c = child.Get()) {
            DestroyTree(*c);
        }
    }
    const std::vector<Ref<Component>> components = SnapshotComponents(object);
    for (auto& ref : components) {
        if (Component* component = ref.Get()) {
            DestroyComponentHooks(*component);
        }
    }
    object.m_activeInHierarchy = false;
}

void Lifecycle::DestroyNow(GameObject& object) {
    Ref<GameObject> ref(&object);
    const std::size_t tearing = TearingDown().size();
    DestroyTree(object);
    if (ref) {
        // A hook may already have destroyed the object, hence the check on ref. Taking it from its
        // owner first means it is freed here, after every hook of the tree has run.
        std::unique_ptr<GameObject> owned = object.DetachFromOwner();
        owned.reset();
    }
    // Cut back to the earlier size, not to zero, because a hook may call DestroyNow inside another
    // teardown: with 3 outer entries and 2 nested ones, 5 becomes 3. A leftover address could
    // match a later object and keep it inactive.
    TearingDown().resize(tearing);
}

void Lifecycle::DestroyNow(Component& component) {
    if (RefuseTransform(component)) {
        // The transform stays in use, so clear the mark; otherwise Activate would skip it and
        // FindObjectsOfType would leave it out.
        component.m_destroyPending = false;
        return;
    }
    Ref<Component> ref(&component);
    DestroyComponentHooks(component);
    if (!ref) {
        return;
    }
    GameObject& object = component.GetGameObject();
    // Look the slot up only now, since the hooks may have added or removed components and moved
    // it.
    auto it = std::find_if(object.m_components.begin(), object.m_components.end(),
                           [&component](const auto& c) { return c.get() == &component; });
    if (it != object.m_components.end()) {
        object.m_components.erase(it);
    }
}

void Destroy(GameObject* object) {
    if (!object) {
        return;
    }
    App* app = App::Current();
    if (!app) {
        Log::Error("Destroy needs a running app");
        return;
    }
    app->GetLifecycle().QueueDestroy(*object);
}

// Refuses a transform before queueing, so the error is logged at the call and not later in the
// frame. Null is ignored.
void Destroy(Component* component) {
    if (!component || RefuseTransform(*component)) {
        return;
    }
    App* app = App::Current();
    if (!app) {
        Log::Error("Destroy needs a running app");
        return;
    }
    app->GetLifecycle().QueueDestroy(*component);
}

} // namespace engine
