/*
 * Creates the runtime component on demand and turns its engine callbacks into events for
 * singletons and data assets. Register adds an object's handlers under a key made from its
 * address, destruction of the component runs the dispose actions, and the app's shutdown hook
 * deletes the singletons and resets the asset table. The handlers hold raw pointers, so a
 * registered object must stay alive for as long as the events can fire.
 */
#include "framework/runtime/RuntimeManager.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/runtime/SO_LoadableBase.h"
#include "framework/runtime/SingletonBase.h"

#include <stdexcept>

namespace Kavri {

ENGINE_REGISTER(RuntimeManager)

namespace {

// A function-local static is built on the first call, so callers that run during static
// initialisation find it ready too.
engine::Ref<RuntimeManager>& Instance() {
    static engine::Ref<RuntimeManager> instance;
    return instance;
}

std::vector<std::function<void()>>& Releases() {
    static std::vector<std::function<void()>> releases;
    return releases;
}

// After the app's scenes are gone: singletons and the data-asset table start over next time.
void ReleaseProcessState() {
    // A release may itself create a singleton and so add a new release; moving the list out keeps
    // that push from disturbing the walk. If the first release adds one, round 0 runs the original
    // list and round 1 the added entry. The cap of 8 ends a chain that keeps refilling the list.
    for (int round = 0; round < 8 && !Releases().empty(); ++round) {
        auto releases = std::move(Releases());
        Releases().clear();
        for (auto& release : releases) {
            release();
        }
    }
    // The table is reset after the releases, so it is still in place when a singleton's destructor
    // runs.
    SO_LoadableBase::ResetTable();
    Instance().Reset();
}

} // namespace

bool RuntimeManager::Exists() {
    return static_cast<bool>(Instance());
}

RuntimeManager& RuntimeManager::RUNTIME_MANAGER() {
    if (RuntimeManager* existing = Instance().Get()) {
        return *existing;
    }
    engine::App* app = engine::App::Current();
    if (!app || app->IsShuttingDown()) {
        throw std::logic_error("The runtime object needs a running app");
    }
    // Made straight in the persistent set, so no scene of its own comes and goes.
    auto object = std::make_unique<engine::GameObject>(kObjectName);
    auto* manager = object->AddComponent<RuntimeManager>();
    // Stored before AddRoot, so a nested request during that call gets this instance. Moving the
    // owning pointer does not move the object, so the raw pointer stays valid.
    Instance() = engine::Ref<RuntimeManager>(manager);
    app->AddShutdownHook(ReleaseProcessState);
    app->Scenes().PersistentScene().AddRoot(std::move(object));
    return *manager;
}

void RuntimeManager::RegisterSingletonRelease(std::function<void()> release) {
    Releases().push_back(std::move(release));
}

// Singleton calls this after Initialize, so the relayed callbacks start only once the object is
// set up.
void RuntimeManager::Register(SingletonBase& singleton, std::function<void()> disposeAction) {
    RuntimeManager& manager = RUNTIME_MANAGER();
    SingletonBase* s = &singleton;
    const auto key = CallbackKey::OfPointer(s);
    manager.EventOnApplicationPause.Add(key, [s](bool paused) { s->OnApplicationPause(paused); });
    manager.EventOnApplicationFocus.Add(key, [s](bool focused) { s->OnApplicationFocus(focused); });
    manager.EventOnApplicationQuit.Add(key, [s] { s->OnApplicationQuit(); });
    manager.EventOnDestroy.Add(key, std::move(disposeAction));
    manager.EventFixedUpdate.Add(key, [s] { s->FixedUpdate(); });
    manager.EventUpdate.Add(key, [s] { s->Update(); });
    manager.EventLateUpdate.Add(key, [s] { s->LateUpdate(); });
    manager.m_singletonList.push_back(s);
}

// Data assets register before Initialize instead. Their dispose action clears the initialised
// flag, which lets them register again with a later runtime object.
void RuntimeManager::Register(SO_LoadableBase& loadable, std::function<void()> disposeAction) {
    RuntimeManager& manager = RUNTIME_MANAGER();
    SO_LoadableBase* l = &loadable;
    const auto key = CallbackKey::OfPointer(l);
    manager.EventOnApplicationPause.Add(key, [l](bool paused) { l->OnApplicationPause(paused); });
    manager.EventOnApplicationFocus.Add(key, [l](bool focus) { l->OnApplicationFocus(focus); });
    manager.EventOnApplicationQuit.Add(key, [l] { l->OnApplicationQuit(); });
    manager.EventFixedUpdate.Add(key, [l] { l->FixedUpdate(); });
    manager.EventUpdate.Add(key, [l] { l->Update(); });
    manager.EventLateUpdate.Add(key, [l] { l->LateUpdate(); });
    manager.EventOnDestroy.Add(key, std::move(disposeAction));
    manager.m_loadableList.push_back(l);
}

// The base class handles the frame before the listeners do; the other overrides below keep this
// order.
void RuntimeManager::OnFrame() {
    Component::OnFrame();
    EventUpdate.Invoke();
}

void RuntimeManager::OnFixedStep() {
    Component::OnFixedStep();
    EventFixedUpdate.Invoke();
}

void RuntimeManager::OnLateFrame() {
    Component::OnLateFrame();
    EventLateUpdate.Invoke();
}

void RuntimeManager::OnAppPause(bool paused) {
    Component::OnAppPause(paused);
    EventOnApplicationPause.Invoke(paused);
}

void RuntimeManager::OnAppFocus(bool focused) {
    Component::OnAppFocus(focused);
    EventOnApplicationFocus.Invoke(focused);
}

void RuntimeManager::OnAppQuit() {
    Component::OnAppQuit();
    EventOnApplicationQuit.Invoke();
}

void RuntimeManager::OnDestroyed() {
    Component::OnDestroyed();
    EventOnDestroy.Invoke();
}

} // namespace Kavri
