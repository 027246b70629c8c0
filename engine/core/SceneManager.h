#pragma once

#include "engine/core/AsyncOperation.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetSource;
class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// A scene load in progress. Progress stops at 0.9 while activation is held back.
class SceneLoadOperation : public AsyncOperation {
public:
    bool IsDone() const override { return m_done; }
    float Progress() const override { return m_progress; }
    bool Succeeded() const { return m_succeeded; }
    bool AllowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
    int Priority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    const std::string& SceneName() const { return m_sceneName; }
    // Called once when the load finishes (or at once when it already has).
    void OnCompleted(std::function<void(SceneLoadOperation&)> callback);

private:
    friend class SceneManager;
    std::string m_sceneName;
    LoadSceneMode m_mode = LoadSceneMode::Single;
    bool m_done = false;
    bool m_succeeded = false;
    bool m_allowActivation = true;
    float m_progress = 0.0f;
    int m_priority = 0;
    std::uint64_t m_sequence = 0;
    std::vector<std::function<void(SceneLoadOperation&)>> m_callbacks;
};

// Scenes of the app: the build list (built-in scene documents and scenes registered from
// content packs), loading, unloading, the active scene, the persistent set and the notices.
class SceneManager {
public:
    using LoadedCallback = std::function<void(Scene&, LoadSceneMode)>;
    using UnloadedCallback = std::function<void(Scene&)>;
    using ActiveChangedCallback = std::function<void(Scene* previous, Scene* next)>;
    using LoadFailedCallback = std::function<void(const std::string& name, LoadSceneMode)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The current app's scene manager.
    static SceneManager& Get();

    // Build list: every data/scenes/<name>.json of the source, in name order, then added ones.
    void SetBuiltinScenes(std::shared_ptr<const AssetSource> source);
    // A scene document inside another source (a content pack).
    void RegisterScene(const std::string& name, std::shared_ptr<const AssetSource> source,
                       const std::string& address);
    void UnregisterScenes(const AssetSource& source);
    bool HasScene(const std::string& name) const;
    int SceneCountInBuildSettings() const { return static_cast<int>(m_buildList.size()); }
    std::string SceneNameByBuildIndex(int index) const;
    int BuildIndexOf(const std::string& name) const;

    // During a frame the load happens after the frame's deferred destruction; outside a frame
    // at once. Answers false when the scene is unknown or its document is bad (nothing changes).
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    bool UnloadScene(const std::string& name);
    Scene* CreateScene(const std::string& name);

    Scene* ActiveScene() const { return m_active; }
    bool SetActiveScene(Scene& scene);
    std::size_t SceneCount() const { return m_scenes.size(); }
    Scene* SceneAt(std::size_t index) const { return m_scenes[index].get(); }
    Scene* SceneByName(const std::string& name) const;
    Scene& PersistentScene() { return *m_persistent; }
    // Every loaded scene and then the persistent set, for look-ups.
    std::vector<Scene*> AllScenes() const;

    void DontDestroyOnLoad(GameObject& object);
    void MoveObjectToScene(GameObject& object, Scene& scene);

    int AddSceneLoaded(LoadedCallback callback);
    int AddSceneUnloaded(UnloadedCallback callback);
    int AddActiveSceneChanged(ActiveChangedCallback callback);
    // A requested load that did not happen (unknown scene or bad document).
    int AddSceneLoadFailed(LoadFailedCallback callback);
    void RemoveSceneLoadFailed(int id);
    void RemoveSceneLoaded(int id);
    void RemoveSceneUnloaded(int id);
    void RemoveActiveSceneChanged(int id);

    // Frame loop: runs loads that wait for the safe point at the end of a frame.
    void ProcessPending();
    // Destroys every scene, the persistent set last (app shut-down).
    void UnloadEverything();

private:
    struct SceneEntry {
        std::shared_ptr<const AssetSource> source;
        std::string address;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<SceneLoadOperation> operation;
        bool unload = false;
    };

    bool LoadNow(const std::string& name, LoadSceneMode mode);
    bool UnloadNow(Scene& scene);
    void ReportFailure(const std::string& name, LoadSceneMode mode);
    void DestroyScene(Scene& scene);
    void SetActive(Scene* scene);
    std::unique_ptr<Scene> TakeScene(Scene& scene);

    std::vector<std::string> m_buildList;
    std::map<std::string, SceneEntry> m_entries;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_active = nullptr;
    int m_nextHandle = 1;
    std::uint64_t m_nextSequence = 1;
    std::vector<PendingLoad> m_pending;
    std::map<int, LoadedCallback> m_loaded;
    std::map<int, UnloadedCallback> m_unloaded;
    std::map<int, ActiveChangedCallback> m_activeChanged;
    std::map<int, LoadFailedCallback> m_loadFailed;
    int m_nextCallbackId = 1;
};

} // namespace engine
