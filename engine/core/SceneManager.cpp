/*
 * Registers scenes by name, loads and unloads them, tracks the active one and tells subscribers
 * about each change. Requests made inside a frame, and the asynchronous loads of known scenes,
 * wait in m_pending until ProcessPending runs them; others go straight to LoadNow or UnloadNow.
 * LoadNow reads the document before it touches the current scenes, so a failed read leaves them as
 * they were. The persistent scene lives outside m_scenes, which keeps it clear of Single loads and
 * of look-ups by name.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/App.h"
#include "engine/core/AssetSource.h"
#include "engine/core/Document.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {
namespace {

constexpr const char* kScenePrefix = "scenes/";
constexpr const char* kSceneSuffix = ".json";

// Calls a copy of the map in id order, if the map is ordered by key as its use of emplace and
// erase by id allows. A callback removed during the notice is still called this time, and one
// added is not. A std::exception from one callback is logged and the others still run.
template <typename Map, typename... Args>
void Notify(const Map& callbacks, Args&... args) {
    const Map snapshot = callbacks; // a callback may add or remove callbacks
    for (const auto& [id, callback] : snapshot) {
        try {
            callback(args...);
        } catch (const std::exception& e) {
            Log::ErrorF("Exception in a scene notice: {}", e.what());
        }
    }
}

} // namespace

// A callback added after completion runs at once, so a caller need not check first whether the
// load has already finished.
void SceneLoadOperation::OnCompleted(std::function<void(SceneLoadOperation&)> callback) {
    if (m_done) {
        callback(*this);
    } else {
        m_callbacks.push_back(std::move(callback));
    }
}

SceneManager::SceneManager() {
    // The persistent scene takes the first handle and has build index -1. It is held apart from
    // m_scenes, so the loops that tear down loaded scenes pass it by.
    m_persistent = std::make_unique<Scene>("DontDestroyOnLoad", m_nextHandle++, -1);
    m_persistent->m_loaded = true;
    m_persistent->m_persistent = true;
}

SceneManager::~SceneManager() {
    UnloadEverything();
}

SceneManager& SceneManager::Get() {
    return App::Require().Scenes();
}

void SceneManager::SetBuiltinScenes(std::shared_ptr<const AssetSource> source) {
    if (!source) {
        return;
    }
    const std::string prefix = kScenePrefix;
    const std::string suffix = kSceneSuffix;
    for (const std::string& file : source->List()) {
        // Takes files directly under the prefix only: "scenes/a/b.json" is skipped for its second
        // slash, and "scenes/.json" because its 12 characters leave no room for a name.
        if (file.size() <= prefix.size() + suffix.size() || file.rfind(prefix, 0) != 0 ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0 ||
            file.find('/', prefix.size()) != std::string::npos) {
            continue;
        }
        // For "scenes/Level1.json" the length is 18, so 18 - 7 - 5 = 6 characters from position 7
        // give "Level1".
        const std::string name =
            file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
        RegisterScene(name, source, file);
    }
}

void SceneManager::RegisterScene(const std::string& name, std::shared_ptr<const AssetSource> source,
                                 const std::string& address) {
    // Registering a known name again replaces its source and address but keeps its build index,
    // since the name is not added to the list twice.
    if (!m_entries.count(name)) {
        m_buildList.push_back(name);
    }
    m_entries[name] = SceneEntry{std::move(source), address};
}

void SceneManager::UnregisterScenes(const AssetSource& source) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.source.get() == &source) {
            // Removing a name moves the later ones down, so build indices handed out earlier may
            // now mean another scene.
            std::erase(m_buildList, it->first);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

bool SceneManager::HasScene(const std::string& name) const {
    return m_entries.count(name) > 0;
}

std::string SceneManager::SceneNameByBuildIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(m_buildList.size())) {
        return {};
    }
    return m_buildList[static_cast<std::size_t>(index)];
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    auto it = std::find(m_buildList.begin(), m_buildList.end(), name);
    return it == m_buildList.end() ? -1 : static_cast<int>(it - m_buildList.begin());
}

// Inside a frame, true means that the request was queued, not that the scene loaded; a later
// failure is reported through the load-failed callbacks. Outside a frame the result is that of the
// load itself.
bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::ErrorF(
            "Scene '{}' couldn't be loaded: it is neither built in nor registered from a pack",
            name);
        ReportFailure(name, mode);
        return false;
    }
    App* app = App::Current();
    if (app && app->InFrame()) {
        m_pending.push_back(PendingLoad{name, mode, nullptr});
        return true;
    }
    return LoadNow(name, mode);
}

// The returned operation is not null even for an unknown name; it then comes back already done,
// with the failure reported. Otherwise the load waits for ProcessPending, whether or not a frame
// is running.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                                 LoadSceneMode mode) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->m_sceneName = name;
    operation->m_mode = mode;
    operation->m_sequence = m_nextSequence++;
    if (!HasScene(name)) {
        Log::ErrorF(
            "Scene '{}' couldn't be loaded: it is neither built in nor registered from a pack",
            name);
        ReportFailure(name, mode);
        operation->m_done = true;
        operation->m_progress = 1.0f;
        return operation;
    }
    m_pending.push_back(PendingLoad{name, mode, operation});
    return operation;
}

void SceneManager::ProcessPending() {
    if (m_pending.empty()) {
        return;
    }
    // Higher priority first, then in order of request.
    std::stable_sort(m_pending.begin(), m_pending.end(),
                     [](const PendingLoad& a, const PendingLoad& b) {
                         // Plain loads and unloads count as priority 0, and the stable sort keeps
                         // equal ones in request order: priorities 0, 5, 0 become 5, 0, 0.
                         const int pa = a.operation ? a.operation->m_priority : 0;
                         const int pb = b.operation ? b.operation->m_priority : 0;
                         return pa > pb;
                     });
    std::vector<PendingLoad> pending;
    // Working on a swapped-out list lets callbacks request more loads safely; those land in
    // m_pending and wait for the next call.
    pending.swap(m_pending);
    bool asyncActivated = false;
    std::vector<PendingLoad> keep;
    for (auto& load : pending) {
        if (load.unload) {
            // The scene is looked up by name again, as an earlier request in this batch may
            // already have removed it.
            if (Scene* scene = SceneByName(load.name)) {
                UnloadNow(*scene);
            }
            continue;
        }
        if (!load.operation) {
            LoadNow(load.name, load.mode);
            continue;
        }
        SceneLoadOperation& op = *load.operation;
        op.m_progress = 0.9f;
        // One held load keeps every later asynchronous load waiting behind it.
        if (asyncActivated || !op.m_allowActivation || !keep.empty()) {
            keep.push_back(std::move(load));
            continue;
        }
        // At most one asynchronous load is activated per call, and a failed one uses up that turn
        // too. Plain loads and unloads are not held back by it.
        asyncActivated = true;
        op.m_succeeded = LoadNow(load.name, load.mode);
        op.m_done = true;
        op.m_progress = 1.0f;
        // The operation is already marked done, so a callback that calls OnCompleted on it runs
        // the new one at once instead of growing the list being walked.
        auto callbacks = std::move(op.m_callbacks);
        for (auto& callback : callbacks) {
            callback(op);
        }
    }
    for (auto& load : keep) {
        m_pending.push_back(std::move(load));
    }
}

bool SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) {
    auto entry = m_entries.find(name);
    if (entry == m_entries.end()) {
        Log::ErrorF("Scene '{}' is not registered any more", name);
        ReportFailure(name, mode);
        return false;
    }
    DocumentTree tree = Document::ReadScene(*entry->second.source, entry->second.address);
    if (!tree.Ok()) {
        Document::LogErrors(tree.errors);
        Log::ErrorF("Scene '{}' couldn't be loaded; the current scenes stay", name);
        ReportFailure(name, mode);
        return false;
    }
    std::vector<std::unique_ptr<Scene>> old;
    // `old` keeps the removed scenes alive until the function returns, so previousActive still
    // points to a real object when the active-scene notice is sent.
    Scene* previousActive = m_active;
    if (mode == LoadSceneMode::Single) {
        while (!m_scenes.empty()) {
            Scene& scene = *m_scenes.back();
            // Scenes go last to first, and each is emptied and taken off the list before its
            // notice, so a callback sees it unloaded and no longer finds it by name.
            DestroyScene(scene);
            old.push_back(TakeScene(scene));
            Notify(m_unloaded, *old.back());
        }
        m_active = nullptr;
    }
    auto scene = std::make_unique<Scene>(name, m_nextHandle++, BuildIndexOf(name));
    Scene* raw = scene.get();
    m_scenes.push_back(std::move(scene));
    // Marked loaded before the roots are added, because AddRoot refreshes their active state and
    // may run code that looks at the scene.
    raw->m_loaded = true;
    for (auto& root : tree.roots) {
        raw->AddRoot(std::move(root));
    }
    LoadSceneMode notifiedMode = mode;
    Notify(m_loaded, *raw, notifiedMode);
    // An additive load becomes active only when no scene was active before.
    if (mode == LoadSceneMode::Single || !m_active) {
        m_active = raw;
        Notify(m_activeChanged, previousActive, raw);
    }
    return true;
}

void SceneManager::DestroyScene(Scene& scene) {
    App* app = App::Current();
    // The roots are collected first and each is asked for again through its Ref, because
    // destroying one object may remove others from the scene.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* root : scene.Roots()) {
        roots.emplace_back(root);
    }
    for (auto& root : roots) {
        if (GameObject* object = root.Get(); object && app) {
            app->GetLifecycle().DestroyNow(*object);
        }
    }
    // Frees whatever roots are still there, which is all of them when there is no App to run
    // DestroyNow.
    scene.m_roots.clear();
    scene.m_loaded = false;
}

std::unique_ptr<Scene> SceneManager::TakeScene(Scene& scene) {
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(),
                           [&scene](const auto& s) { return s.get() == &scene; });
    if (it == m_scenes.end()) {
        return nullptr;
    }
    std::unique_ptr<Scene> owned = std::move(*it);
    m_scenes.erase(it);
    return owned;
}

bool SceneManager::UnloadScene(const std::string& name) {
    Scene* scene = SceneByName(name);
    if (!scene) {
        Log::ErrorF("Scene '{}' is not loaded and cannot be unloaded", name);
        return false;
    }
    if (App* app = App::Current(); app && app->InFrame()) {
        // Only the name is queued, not the Scene pointer, which might not outlive the frame's
        // other work. The mode has no effect on an unload.
        m_pending.push_back(PendingLoad{name, LoadSceneMode::Single, nullptr, true});
        return true;
    }
    return UnloadNow(*scene);
}

bool SceneManager::UnloadNow(Scene& sceneToUnload) {
    Scene* scene = &sceneToUnload;
    DestroyScene(*scene);
    // Holding ownership here keeps the scene valid for both notices. During the unloaded notice
    // m_active may still point to it; afterwards the first remaining scene takes over, or null if
    // there is none.
    auto owned = TakeScene(*scene);
    Notify(m_unloaded, *owned);
    if (m_active == owned.get()) {
        Scene* previous = m_active;
        m_active = m_scenes.empty() ? nullptr : m_scenes.front().get();
        Notify(m_activeChanged, previous, m_active);
    }
    return true;
}

// The new scene is empty, has build index -1, does not become active and sends no loaded notice.
Scene* SceneManager::CreateScene(const std::string& name) {
    if (SceneByName(name)) {
        Log::ErrorF("A scene named '{}' is already loaded", name);
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(name, m_nextHandle++, -1);
    scene->m_loaded = true;
    Scene* raw = scene.get();
    m_scenes.push_back(std::move(scene));
    return raw;
}

// Setting the scene that is already active succeeds without a notice.
bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded() || scene.IsPersistent()) {
        Log::ErrorF("Scene '{}' cannot become the active scene", scene.Name());
        return false;
    }
    if (m_active != &scene) {
        Scene* previous = m_active;
        m_active = &scene;
        Notify(m_activeChanged, previous, m_active);
    }
    return true;
}

Scene* SceneManager::SceneByName(const std::string& name) const {
    for (const auto& scene : m_scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : m_scenes) {
        scenes.push_back(scene.get());
    }
    // The persistent scene comes last, after the loaded ones in load order.
    scenes.push_back(m_persistent.get());
    return scenes;
}

// Only roots can change scene, so a child takes its whole hierarchy along: for A > B > C, calling
// this with C moves A.
void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent()) {
        root = root->Parent();
    }
    if (root != &object) {
        Log::WarningF("DontDestroyOnLoad keeps the root '{}' of '{}'", root->Name(), object.Name());
    }
    MoveObjectToScene(*root, *m_persistent);
}

void SceneManager::MoveObjectToScene(GameObject& object, Scene& scene) {
    if (object.Parent()) {
        Log::ErrorF("Only root objects can move to another scene ('{}')", object.Name());
        return;
    }
    if (object.GetScene() == &scene) {
        return;
    }
    // Ownership passes from the old owner to the new scene here; if nothing is handed over, the
    // object stays where it is.
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
    if (!owned) {
        return;
    }
    scene.AddRoot(std::move(owned));
}

// The four kinds of callback draw ids from one counter, so an id belongs to a single map and must
// go to the matching Remove method. Removing an unknown id does nothing.
int SceneManager::AddSceneLoaded(LoadedCallback callback) {
    m_loaded.emplace(m_nextCallbackId, std::move(callback));
    return m_nextCallbackId++;
}

int SceneManager::AddSceneUnloaded(UnloadedCallback callback) {
    m_unloaded.emplace(m_nextCallbackId, std::move(callback));
    return m_nextCallbackId++;
}

int SceneManager::AddActiveSceneChanged(ActiveChangedCallback callback) {
    m_activeChanged.emplace(m_nextCallbackId, std::move(callback));
    return m_nextCallbackId++;
}

void SceneManager::RemoveSceneLoaded(int id) {
    m_loaded.erase(id);
}
void SceneManager::RemoveSceneUnloaded(int id) {
    m_unloaded.erase(id);
}
void SceneManager::RemoveActiveSceneChanged(int id) {
    m_activeChanged.erase(id);
}

// Ends waiting operations without running their completion callbacks, then destroys the scenes
// last to first without sending notices.
void SceneManager::UnloadEverything() {
    for (auto& load : m_pending) {
        if (load.operation && !load.operation->m_done) {
            load.operation->m_done = true;
            load.operation->m_progress = 1.0f;
        }
    }
    m_pending.clear();
    while (!m_scenes.empty()) {
        DestroyScene(*m_scenes.back());
        m_scenes.pop_back();
    }
    m_active = nullptr;
    if (m_persistent) {
        DestroyScene(*m_persistent);
        // DestroyScene cleared the flag, but the persistent scene is only emptied and remains in
        // use.
        m_persistent->m_loaded = true;
    }
}

int SceneManager::AddSceneLoadFailed(LoadFailedCallback callback) {
    m_loadFailed.emplace(m_nextCallbackId, std::move(callback));
    return m_nextCallbackId++;
}

void SceneManager::RemoveSceneLoadFailed(int id) {
    m_loadFailed.erase(id);
}

void SceneManager::ReportFailure(const std::string& name, LoadSceneMode mode) {
    // A copy of the name stays valid even if a callback changes or frees the string that the
    // caller passed in.
    std::string sceneName = name;
    Notify(m_loadFailed, sceneName, mode);
}

} // namespace engine
