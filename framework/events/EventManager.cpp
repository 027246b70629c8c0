/*
 * Delivers events to listeners found by the event's run-time class, either at once through
 * AddEvent or from a queue drained in Update. AddEvent calls scene listeners first and persistent
 * ones after, while queued events go to scene listeners alone. Static flags gate the bus: a scene
 * change or a quit refuses new events and new listeners, and a pause only holds the queue back.
 * The scene callbacks hooked up in Initialize close and empty the bus when a single load is
 * announced, then open it again.
 */
#include "framework/events/EventManager.h"

#include "engine/core/Log.h"
#include "engine/core/Startup.h"
#include "framework/runtime/TypeName.h"
#include "framework/scenes/SceneManager.h"

#include <algorithm>

namespace Kavri {

void EventManager::InitBeforeSceneLoad() {
    LoadAndInitInstance();
}

ENGINE_STARTUP_HOOK(engine::StartupPhase::BeforeSceneLoad, "Kavri::EventManager",
                    EventManager::InitBeforeSceneLoad)

void EventManager::Initialize() {
    // A new app starts with an open bus.
    _ON_PAUSED = false;
    // The flags are static and outlive the instance, so a value left set by an earlier one would
    // keep refusing events.
    _ON_SCENE_CHANGED = false;
    _ON_APPLICATION_QUIT = false;
    // The lambdas cannot be compared with each other, so each is filed under a key of object and
    // method, which UnInitialize rebuilds to remove it.
    SceneManager::beforeLoadScene.Add(CallbackKey::Of(this, &EventManager::OnBeforeLoadScene),
                                      [this](engine::LoadSceneMode m) { OnBeforeLoadScene(m); });
    SceneManager::sceneUnloaded.Add(CallbackKey::Of(this, &EventManager::OnSceneUnloaded),
                                    [this](engine::Scene& s) { OnSceneUnloaded(s); });
    SceneManager::sceneLoaded.Add(
        CallbackKey::Of(this, &EventManager::OnSceneLoaded),
        [this](engine::Scene& s, engine::LoadSceneMode m) { OnSceneLoaded(s, m); });
    SceneManager::sceneLoadFailed.Add(
        CallbackKey::Of(this, &EventManager::OnSceneLoadFailed),
        [this](const std::string& name, engine::LoadSceneMode m) { OnSceneLoadFailed(name, m); });
}

void EventManager::UnInitialize() {
    Clear();
    // Clear leaves the persistent table alone, so it is emptied separately here.
    m_persistent = Tables{};
    SceneManager::beforeLoadScene.Remove(CallbackKey::Of(this, &EventManager::OnBeforeLoadScene));
    SceneManager::sceneUnloaded.Remove(CallbackKey::Of(this, &EventManager::OnSceneUnloaded));
    SceneManager::sceneLoaded.Remove(CallbackKey::Of(this, &EventManager::OnSceneLoaded));
    SceneManager::sceneLoadFailed.Remove(CallbackKey::Of(this, &EventManager::OnSceneLoadFailed));
}

EventManager::EventResult EventManager::AddEvent(const Event& evt) {
    EventManager& bus = GetInstance();
    if (_ON_SCENE_CHANGED) {
        return EventResult::NOTIFY_FAILED_ON_SCENE_CHANGE;
    }
    if (_ON_APPLICATION_QUIT) {
        return EventResult::NOTIFY_FAILED_ON_APPLICATION_QUIT;
    }
    // Matching is by exact class: a listener for Event itself does not hear an EventOnMenuOpen.
    const std::type_index type(typeid(evt));
    // These share the current lists instead of walking the tables. A listener that adds or removes
    // others during delivery replaces the table's list, not this one, so the loop stays valid and
    // a member removed midway is still called this time.
    WrapperList scene;
    WrapperList persistent;
    if (auto it = bus.m_scene.listeners.find(type); it != bus.m_scene.listeners.end()) {
        scene = it->second;
    }
    if (auto it = bus.m_persistent.listeners.find(type); it != bus.m_persistent.listeners.end()) {
        persistent = it->second;
    }
    if (!scene && !persistent) {
        engine::Log::Warning("Add event failed: " + FullClassName(typeid(evt)) +
                             " has no listeners");
        return EventResult::NOTIFY_FAILED_NO_LISTENER;
    }
    for (const WrapperList& list : {scene, persistent}) {
        if (list) {
            for (const auto& wrapper : *list) {
                wrapper.call(evt);
            }
        }
    }
    return EventResult::NOTIFY_SUCCESS;
}

EventManager::EventResult EventManager::Queue(std::shared_ptr<Event> evt) {
    if (_ON_SCENE_CHANGED) {
        return EventResult::QUEUE_FAILED_ON_SCENE_CHANGE;
    }
    if (_ON_APPLICATION_QUIT) {
        return EventResult::QUEUE_FAILED_ON_APPLICATION_QUIT;
    }
    const Event& queued = *evt;
    // Checks the scene table alone, because Update delivers from nowhere else.
    if (!m_scene.listeners.count(std::type_index(typeid(queued)))) {
        engine::Log::Warning("Queue event failed: " + FullClassName(typeid(queued)) +
                             " has no listeners");
        return EventResult::QUEUE_FAILED_NO_LISTENER;
    }
    m_eventQueue.push_back(std::move(evt));
    return EventResult::QUEUE_SUCCESS;
}

void EventManager::Update() {
    Singleton::Update();
    if (_ON_SCENE_CHANGED || _ON_APPLICATION_QUIT || _ON_PAUSED) {
        return;
    }
    // Events queued by a listener during this loop are delivered in the same pass. If a listener
    // sets off a single load, Clear empties the queue and the loop ends after the current event.
    while (!m_eventQueue.empty()) {
        // Taken out of the queue before delivery, so a Clear called from a listener cannot destroy
        // the event in hand.
        std::shared_ptr<Event> evt = std::move(m_eventQueue.front());
        m_eventQueue.pop_front();
        const Event& next = *evt;
        auto it = m_scene.listeners.find(std::type_index(typeid(next)));
        // The listeners present at queuing time may have been removed since.
        if (it == m_scene.listeners.end()) {
            engine::Log::Warning("[EventManager WARNING] On Queue Notify Event failed: '" +
                                 FullClassName(typeid(next)) + "' has no listeners");
            continue;
        }
        // Holds the list alive, since a listener may remove itself and erase the map entry.
        const WrapperList list = it->second;
        for (const auto& wrapper : *list) {
            wrapper.call(*evt);
        }
    }
}

void EventManager::OnApplicationPause(bool isPaused) {
    Singleton::OnApplicationPause(isPaused);
    // Queued events are kept until the pause ends; AddEvent does not check this flag and still
    // delivers.
    _ON_PAUSED = isPaused;
}

void EventManager::OnApplicationQuit() {
    Singleton::OnApplicationQuit();
    _ON_APPLICATION_QUIT = true;
}

void EventManager::Add(std::type_index type, Table table, Wrapper wrapper) {
    if (_ON_SCENE_CHANGED || _ON_APPLICATION_QUIT) {
        return;
    }
    Tables& tables = TableOf(table);
    const auto entry = std::make_pair(type, wrapper.key);
    // The same listener added twice for a class is called once per event. Each table checks only
    // itself, so one added to both is called twice by AddEvent.
    if (std::find(tables.lookup.begin(), tables.lookup.end(), entry) != tables.lookup.end()) {
        return;
    }
    tables.lookup.push_back(entry);
    WrapperList& list = tables.listeners[type];
    auto next = std::make_shared<std::vector<Wrapper>>(list ? *list : std::vector<Wrapper>{});
    next->push_back(std::move(wrapper));
    list = std::move(next);
}

// Works even while the bus is closed, unlike Add, and does nothing for a listener that Clear has
// already dropped.
void EventManager::Remove(std::type_index type, Table table, const CallbackKey& key) {
    Tables& tables = TableOf(table);
    const auto entry = std::make_pair(type, key);
    auto found = std::find(tables.lookup.begin(), tables.lookup.end(), entry);
    if (found == tables.lookup.end()) {
        return;
    }
    tables.lookup.erase(found);
    auto it = tables.listeners.find(type);
    if (it == tables.listeners.end()) {
        return;
    }
    auto next = std::make_shared<std::vector<Wrapper>>(*it->second);
    std::erase_if(*next, [&key](const Wrapper& w) { return w.key == key; });
    // An empty list must not stay behind: Queue takes a present entry to mean there are listeners.
    if (next->empty()) {
        tables.listeners.erase(it);
    } else {
        it->second = std::move(next);
    }
}

void EventManager::Clear() {
    m_scene = Tables{};
    m_eventQueue.clear();
}

void EventManager::OnBeforeLoadScene(engine::LoadSceneMode mode) {
    // Additive loads keep the current scene's listeners and queued events.
    if (mode == engine::LoadSceneMode::Single) {
        _ON_SCENE_CHANGED = true;
        Clear();
    }
}

void EventManager::OnSceneUnloaded(engine::Scene&) {
    _ON_SCENE_CHANGED = false;
}

void EventManager::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode mode) {
    // A single load with no scene to unload reports no unloading; its arrival ends the change.
    if (mode == engine::LoadSceneMode::Single) {
        _ON_SCENE_CHANGED = false;
    }
}

void EventManager::OnSceneLoadFailed(const std::string&, engine::LoadSceneMode mode) {
    // The announced change never came: open the bus again rather than refuse everything.
    if (mode == engine::LoadSceneMode::Single) {
        _ON_SCENE_CHANGED = false;
    }
}

std::size_t EventManager::ListenerCount(const std::type_info& type, bool persistent) const {
    const Tables& tables = persistent ? m_persistent : m_scene;
    auto it = tables.listeners.find(std::type_index(type));
    return it == tables.listeners.end() ? 0 : it->second->size();
}

} // namespace Kavri
