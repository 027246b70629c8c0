/*
 * Records the name of each scene as its unloading is reported, so the field holds the latest. The
 * start-up hook creates the singleton before the first scene loads, and Initialize subscribes it
 * until UnInitialize.
 */
#include "framework/scenes/SceneChangeHandler.h"

#include "engine/core/Scene.h"
#include "engine/core/Startup.h"
#include "framework/scenes/SceneManager.h"

namespace Kavri {

void SceneChangeHandler::InitBeforeSceneLoad() {
    LoadAndInitInstance();
}

void SceneChangeHandler::Initialize() {
    previousSceneName = "";
    SceneManager::sceneUnloaded.Add(CallbackKey::Of(this, &SceneChangeHandler::OnSceneChanged),
                                    [this](engine::Scene& scene) { OnSceneChanged(scene); });
}

void SceneChangeHandler::UnInitialize() {
    // The notice is static and its handler captures this, so it must be removed, under the same
    // key, before the instance is deleted.
    SceneManager::sceneUnloaded.Remove(CallbackKey::Of(this, &SceneChangeHandler::OnSceneChanged));
}

void SceneChangeHandler::OnSceneChanged(engine::Scene& previousScene) {
    previousSceneName = previousScene.Name();
}

ENGINE_STARTUP_HOOK(engine::StartupPhase::BeforeSceneLoad, "Kavri::SceneChangeHandler",
                    SceneChangeHandler::InitBeforeSceneLoad)

} // namespace Kavri
