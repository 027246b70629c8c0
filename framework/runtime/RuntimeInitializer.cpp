/*
 * Initialises data assets in the start-up phase that their load option names. A static constant
 * registers five hooks with the engine while globals are being set up, and each hook calls
 * LoadAndInitInstances with its own option. The last hook also subscribes to scene notices, so the
 * scene passes repeat when a scene is unloaded or loaded. An asset that is already initialised is
 * left alone, because InitInRuntime returns at once for it.
 */
#include "framework/runtime/RuntimeInitializer.h"

#include "engine/core/Startup.h"
#include "framework/runtime/SO_LoadableBase.h"
#include "framework/scenes/SceneManager.h"

namespace Kavri {

void RuntimeInitializer::LoadAndInitInstances(ERuntimeLoadOption loadOption) {
    // The copy also holds a shared pointer to each asset, so a table reset during the walk cannot
    // free the one being initialised.
    const auto table = SO_LoadableBase::LOADABLE_DICT(); // initialising may not change the walk
    for (const auto& [name, asset] : table) {
        if (asset->loadOption() == loadOption) {
            asset->InitInRuntime();
        }
    }
}

void RuntimeInitializer::InitSubsystemRegistration() {
    LoadAndInitInstances(ERuntimeLoadOption::SUBSYSTEM_REGISTRATION);
}

void RuntimeInitializer::InitAfterAssembliesLoaded() {
    LoadAndInitInstances(ERuntimeLoadOption::AFTER_ASSEMBLY_LOADED);
}

void RuntimeInitializer::InitBeforeSplashScreen() {
    LoadAndInitInstances(ERuntimeLoadOption::BEFORE_SPLASH_SCREEN);
}

void RuntimeInitializer::InitBeforeSceneLoad() {
    LoadAndInitInstances(ERuntimeLoadOption::BEFORE_SCENE_LOAD);
}

void RuntimeInitializer::InitAfterSceneLoad() {
    LoadAndInitInstances(ERuntimeLoadOption::AFTER_SCENE_LOAD);
    // The wrapper's notices outlive apps, so the three handlers are added once per process.
    static bool subscribed = false;
    // The pass above runs on each call, but adding the handlers again would repeat their passes
    // for one notice.
    if (subscribed) {
        return;
    }
    subscribed = true;
    SceneManager::activeSceneChanged.Add([](engine::Scene*, engine::Scene*) {});
    SceneManager::sceneUnloaded.Add(
        [](engine::Scene&) { LoadAndInitInstances(ERuntimeLoadOption::BEFORE_SCENE_LOAD); });
    SceneManager::sceneLoaded.Add([](engine::Scene&, engine::LoadSceneMode) {
        LoadAndInitInstances(ERuntimeLoadOption::AFTER_SCENE_LOAD);
    });
}

// RuntimeInitializer befriends this struct, which lets it take the addresses of the private hooks.
struct RuntimeInitializerHooks {
    static bool Register() {
        using engine::StartupHooks;
        using engine::StartupPhase;
        StartupHooks::Register(StartupPhase::SubsystemRegistration, "RuntimeInitializer",
                               RuntimeInitializer::InitSubsystemRegistration);
        StartupHooks::Register(StartupPhase::AfterAssembliesLoaded, "RuntimeInitializer",
                               RuntimeInitializer::InitAfterAssembliesLoaded);
        StartupHooks::Register(StartupPhase::BeforeSplashScreen, "RuntimeInitializer",
                               RuntimeInitializer::InitBeforeSplashScreen);
        StartupHooks::Register(StartupPhase::BeforeSceneLoad, "RuntimeInitializer",
                               RuntimeInitializer::InitBeforeSceneLoad);
        StartupHooks::Register(StartupPhase::AfterSceneLoad, "RuntimeInitializer",
                               RuntimeInitializer::InitAfterSceneLoad);
        return true;
    }
};

namespace {
// Initialising this constant is what calls Register; its value is not read.
[[maybe_unused]] const bool kHooksRegistered = RuntimeInitializerHooks::Register();
}

} // namespace Kavri
