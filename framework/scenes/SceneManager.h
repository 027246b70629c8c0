#pragma once

#include "engine/core/SceneManager.h"
#include "framework/events/Actions.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace Kavri {

// The framework's scene wrapper: forwards every operation to the engine, announces each load
// to beforeLoadScene first, and re-publishes the engine's scene notices.
class SceneManager {
public:
    using LoadSceneMode = engine::LoadSceneMode;

    static inline Action<LoadSceneMode> beforeLoadScene;
    static inline Action<engine::Scene&, LoadSceneMode> sceneLoaded;
    static inline Action<engine::Scene&> sceneUnloaded;
    static inline Action<engine::Scene*, engine::Scene*> activeSceneChanged;
    // A load that was announced but did not happen, so listeners can undo what they did.
    static inline Action<const std::string&, LoadSceneMode> sceneLoadFailed;

    static bool LoadScene(const std::string& sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<engine::SceneLoadOperation>
    LoadSceneAsync(const std::string& sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<engine::SceneLoadOperation>
    LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static bool UnloadSceneAsync(const std::string& sceneName);
    static bool UnloadSceneAsync(int buildIndex);
    static engine::Scene* CreateScene(const std::string& sceneName);

    static engine::Scene* GetActiveScene();
    static engine::Scene* GetSceneAt(int index);
    static engine::Scene* GetSceneByName(const std::string& name);
    static engine::Scene* GetSceneByBuildIndex(int buildIndex);
    static bool SetActiveScene(engine::Scene& scene);
    static void MoveObjectToScene(engine::GameObject& object, engine::Scene& scene);
    static int sceneCount();
    static int sceneCountInBuildSettings();

    // Start-up hook (before the first scene): connects to the running app's scene notices.
    static void InitBeforeSceneLoad();
};

} // namespace Kavri
