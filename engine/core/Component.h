#pragma once

#include "engine/core/ComponentPool.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

#include <array>
#include <string>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// A piece of behaviour or data on one game object. The engine calls the hooks below at their
// moments (see docs/engine-contract.md); an override calls the base first.
class Component : public Object {
    ENGINE_OBJECT(Component, Object, "engine::Component")
public:
    Component() = default;
    ~Component() override;

    // Components come from the component pool (engine/core/ComponentPool.h); the destructor is
    // virtual, so delete hands back the size of the whole object.
    static void* operator new(std::size_t size) { return ComponentPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        ComponentPool::Free(block, size);
    }

    GameObject& GetGameObject() const { return *m_gameObject; }
    GameObject* GameObjectPtr() const { return m_gameObject; }
    Transform& GetTransform() const;

    // The component's own flag.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return m_started; }
    bool IsDestroyPending() const { return m_destroyPending; }

    // Routines owned by this component; they stop when its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    template <typename T>
    T* GetComponent() const;

    // Hooks.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool paused) { (void)paused; }
    virtual void OnAppFocus(bool focused) { (void)focused; }
    virtual void OnAppQuit() {}
    virtual void OnBeforeRender() {}
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
    // Called when the transform (or one of its parents) was re-parented.
    virtual void OnParentChanged() {}

protected:
    // Transforms have no enabled flag of their own and never take part in the frame.
    virtual bool TakesPartInFrame() const { return true; }

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_enabledInEffect = false;
    bool m_started = false;
    bool m_destroyPending = false;
    bool m_destroyed = false;
    std::size_t m_liveIndex = static_cast<std::size_t>(-1);
    // Places in the lifecycle's per-hook lists (FrameHook order); -1 when not listed.
    std::array<std::size_t, kFrameHookCount> m_hookIndex = MakeUnlisted();
    static constexpr std::array<std::size_t, kFrameHookCount> MakeUnlisted() {
        std::array<std::size_t, kFrameHookCount> unlisted{};
        unlisted.fill(static_cast<std::size_t>(-1));
        return unlisted;
    }
};

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <typename T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

} // namespace engine
