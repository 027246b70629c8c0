#pragma once

#include "engine/core/Component.h"
#include "framework/events/Actions.h"

#include <functional>
#include <vector>

namespace Kavri {

class SingletonBase;
class SO_LoadableBase;

// The persistent "Runtime Manager" object: relays the frame, physics-step, pause, focus, quit
// and destruction callbacks to every registered singleton and data asset, in registration
// order, and runs their routines.
class RuntimeManager : public engine::Component {
    ENGINE_OBJECT(RuntimeManager, engine::Component, "Kavri::RuntimeManager")
public:
    static constexpr const char* kObjectName = "Runtime Manager";

    // The instance; made when there is none or the held one has been destroyed.
    static RuntimeManager& RUNTIME_MANAGER();
    static bool Exists();

    static void Register(SingletonBase& singleton, std::function<void()> disposeAction);
    static void Register(SO_LoadableBase& loadable, std::function<void()> disposeAction);
    // Runs once the app ends, after every scene is gone (releases singleton instances).
    static void RegisterSingletonRelease(std::function<void()> release);

    const std::vector<SingletonBase*>& singletonList() const { return m_singletonList; }
    const std::vector<SO_LoadableBase*>& loadableList() const { return m_loadableList; }

    BoolAction EventOnApplicationPause;
    BoolAction EventOnApplicationFocus;
    VoidAction EventOnApplicationQuit;
    VoidAction EventFixedUpdate;
    VoidAction EventUpdate;
    VoidAction EventLateUpdate;
    VoidAction EventOnDestroy;

    void OnFrame() override;
    void OnFixedStep() override;
    void OnLateFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void OnAppQuit() override;
    void OnDestroyed() override;

private:
    std::vector<SingletonBase*> m_singletonList;
    std::vector<SO_LoadableBase*> m_loadableList;
};

} // namespace Kavri
