/*
 * Puts a static front over the engine's scene manager. Load calls notify beforeLoadScene and then
 * pass to the engine, with build indexes turned into names on the way. In the other direction,
 * InitBeforeSceneLoad connects the engine's notices to the static actions, so listeners can
 * subscribe here without an engine object.
 */
#include "framework/scenes/SceneManager.h"

#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/core/Startup.h"

namespace Kavri {
namespace {

engine::SceneManager& Engine() {
    return engine::SceneManager::Get();
}

} // namespace

bool SceneManager::LoadScene(const std::string& sceneName, LoadSceneMode mode) {
    // Listeners run before the engine has accepted the request, so a load that then fails has
    // already been announced; sceneLoadFailed is the notice that tells them.
    beforeLoadScene.Invoke(mode);
    return Engine().LoadScene(sceneName, mode);
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    beforeLoadScene.Invoke(mode);
    return Engine().LoadScene(Engine().SceneNameByBuildIndex(buildIndex), mode);
}

std::shared_ptr<engine::SceneLoadOperation>
SceneManager::LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode) {
    // The announcement comes when the load is requested, not when the scene is ready.
    beforeLoadScene.Invoke(mode);
    return Engine().LoadSceneAsync(sceneName, mode);
}

std::shared_ptr<engine::SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex,
                                                                         LoadSceneMode mode) {
    beforeLoadScene.Invoke(mode);
    return Engine().LoadSceneAsync(Engine().SceneNameByBuildIndex(buildIndex), mode);
}

bool SceneManager::UnloadSceneAsync(const std::string& sceneName) {
    // Unloading has no advance notice here; listeners hear of it through sceneUnloaded.
    return Engine().UnloadScene(sceneName);
}

bool SceneManager::UnloadSceneAsync(int buildIndex) {
    return Engine().UnloadScene(Engine().SceneNameByBuildIndex(buildIndex));
}

engine::Scene* SceneManager::CreateScene(const std::string& sceneName) {
    return Engine().CreateScene(sceneName);
}

engine::Scene* SceneManager::GetActiveScene() {
    return Engine().ActiveScene();
}

engine::Scene* SceneManager::GetSceneAt(int index) {
    // With two scenes, 0 and 1 pass, while -1 and 2 give null. The sign is tested before the cast,
    // which would turn -1 into a huge unsigned value.
    if (index < 0 || static_cast<std::size_t>(index) >= Engine().SceneCount()) {
        return nullptr;
    }
    return Engine().SceneAt(static_cast<std::size_t>(index));
}

engine::Scene* SceneManager::GetSceneByName(const std::string& name) {
    return Engine().SceneByName(name);
}

engine::Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    // The build index is resolved to a name first, unlike in GetSceneAt, whose index counts the
    // scenes the engine holds.
    return Engine().SceneByName(Engine().SceneNameByBuildIndex(buildIndex));
}

bool SceneManager::SetActiveScene(engine::Scene& scene) {
    return Engine().SetActiveScene(scene);
}

void SceneManager::MoveObjectToScene(engine::GameObject& object, engine::Scene& scene) {
    Engine().MoveObjectToScene(object, scene);
}

int SceneManager::sceneCount() {
    return static_cast<int>(Engine().SceneCount());
}

int SceneManager::sceneCountInBuildSettings() {
    return Engine().SceneCountInBuildSettings();
}

void SceneManager::InitBeforeSceneLoad() {
    engine::SceneManager& scenes = Engine();
    // The lambdas capture nothing and look up the static actions when a notice arrives, so
    // listeners may subscribe before or after this hook runs.
    scenes.AddSceneLoaded(
        [](engine::Scene& scene, engine::LoadSceneMode mode) { sceneLoaded.Invoke(scene, mode); });
    scenes.AddSceneUnloaded([](engine::Scene& scene) { sceneUnloaded.Invoke(scene); });
    scenes.AddActiveSceneChanged([](engine::Scene* previous, engine::Scene* next) {
        activeSceneChanged.Invoke(previous, next);
    });
    scenes.AddSceneLoadFailed([](const std::string& name, engine::LoadSceneMode mode) {
        sceneLoadFailed.Invoke(name, mode);
    });
}

ENGINE_STARTUP_HOOK(engine::StartupPhase::BeforeSceneLoad, "Kavri::SceneManager",
                    SceneManager::InitBeforeSceneLoad)

} // namespace Kavri
