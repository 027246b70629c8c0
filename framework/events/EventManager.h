/*
 * Erases the event type from each listener so that one table can hold listeners for every event
 * class. The public templates pick the scene or the persistent table and forward to the private
 * Add, Remove and Queue, and the shorthands first bind an object to its method. AddEvent has
 * called the listeners by the time it returns, while QueueEvent moves the event to the heap for
 * Update.
 */
#pragma once

#include "engine/core/SceneManager.h"
#include "framework/events/Event.h"
#include "framework/events/GenericEventAction.h"
#include "framework/runtime/Singleton.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {
class Scene;
}

namespace Kavri {

// The typed publish/subscribe bus, with a scene table (emptied when a single-mode load is
// announced through the framework's scene wrapper) and a persistent table.
class EventManager : public Singleton<EventManager> {
public:
    // AddEvent answers with 0 to 3 and QueueEvent with 4 to 7, so success is 0 for one and 4 for
    // the other.
    enum class EventResult : std::int32_t {
        NOTIFY_SUCCESS = 0,
        NOTIFY_FAILED_ON_SCENE_CHANGE = 1,
        NOTIFY_FAILED_ON_APPLICATION_QUIT = 2,
        NOTIFY_FAILED_NO_LISTENER = 3,
        QUEUE_SUCCESS = 4,
        QUEUE_FAILED_ON_SCENE_CHANGE = 5,
        QUEUE_FAILED_ON_APPLICATION_QUIT = 6,
        QUEUE_FAILED_NO_LISTENER = 7,
    };

    static EventResult AddEvent(const Event& evt);
    // The event is taken by value, so its class is the static type at the call: a derived event
    // passed through a base reference is sliced and queued as the base.
    template <typename T>
    static EventResult QueueEvent(T evt) {
        static_assert(std::is_base_of_v<Event, T>);
        return GetInstance().Queue(std::make_shared<T>(std::move(evt)));
    }

    template <typename T>
    static void AddListener(GenericEventAction<T> listener) {
        GetInstance().Add(typeid(T), Table::Scene, Wrap(std::move(listener)));
    }
    template <typename T>
    static void RemoveListener(const GenericEventAction<T>& listener) {
        // Only the key is compared, so an action built afresh from the same object and method
        // removes the one added earlier.
        GetInstance().Remove(typeid(T), Table::Scene, listener.key);
    }
    // These listeners survive scene loads and stay until removed or until UnInitialize.
    template <typename T>
    static void AddDontDestroyListener(GenericEventAction<T> listener) {
        GetInstance().Add(typeid(T), Table::Persistent, Wrap(std::move(listener)));
    }
    template <typename T>
    static void RemoveDontDestroyListener(const GenericEventAction<T>& listener) {
        GetInstance().Remove(typeid(T), Table::Persistent, listener.key);
    }

    // Shorthands binding a member operation: AddListener(this, &Menu::OnMenuOpen).
    template <typename C, typename Arg>
    static void AddListener(C* target, void (C::*method)(Arg)) {
        // Strips const and the reference: a method taking const EventOnMenuOpen& is filed under
        // EventOnMenuOpen.
        AddListener(GenericEventAction<std::remove_cvref_t<Arg>>::Bind(target, method));
    }
    template <typename C, typename Arg>
    static void RemoveListener(C* target, void (C::*method)(Arg)) {
        RemoveListener(GenericEventAction<std::remove_cvref_t<Arg>>::Bind(target, method));
    }
    template <typename C, typename Arg>
    static void AddDontDestroyListener(C* target, void (C::*method)(Arg)) {
        AddDontDestroyListener(GenericEventAction<std::remove_cvref_t<Arg>>::Bind(target, method));
    }
    template <typename C, typename Arg>
    static void RemoveDontDestroyListener(C* target, void (C::*method)(Arg)) {
        RemoveDontDestroyListener(
            GenericEventAction<std::remove_cvref_t<Arg>>::Bind(target, method));
    }

    static void InitBeforeSceneLoad();

    void Update() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;

    // For tests and diagnostics.
    std::size_t ListenerCount(const std::type_info& type, bool persistent) const;
    std::size_t QueuedCount() const { return m_eventQueue.size(); }

protected:
    void Initialize() override;
    void UnInitialize() override;

private:
    enum class Table { Scene, Persistent };
    struct Wrapper {
        CallbackKey key;
        std::function<void(const Event&)> call;
    };
    using WrapperList = std::shared_ptr<const std::vector<Wrapper>>;
    // Every wrapper in listeners has one matching class and key pair in lookup, which is how Add
    // spots duplicates; change both together.
    struct Tables {
        std::map<std::type_index, WrapperList> listeners;
        std::vector<std::pair<std::type_index, CallbackKey>> lookup;
    };

    template <typename T>
    static Wrapper Wrap(GenericEventAction<T> listener) {
        Wrapper wrapper;
        wrapper.key = listener.key;
        // The unchecked cast holds only because Add files the wrapper under typeid(T) and events
        // are looked up by their exact class.
        wrapper.call = [call = std::move(listener.call)](const Event& evt) {
            call(static_cast<const T&>(evt));
        };
        return wrapper;
    }

    // The event must not be null, as it is dereferenced at once; QueueEvent always passes a new
    // one.
    EventResult Queue(std::shared_ptr<Event> evt);
    void Add(std::type_index type, Table table, Wrapper wrapper);
    void Remove(std::type_index type, Table table, const CallbackKey& key);
    Tables& TableOf(Table table) { return table == Table::Scene ? m_scene : m_persistent; }
    void Clear();
    void OnBeforeLoadScene(engine::LoadSceneMode mode);
    void OnSceneUnloaded(engine::Scene& scene);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneLoadFailed(const std::string& name, engine::LoadSceneMode mode);

    static inline bool _ON_PAUSED = false;
    // Set when a single load is announced; cleared by any unload, or by the arrival or failure of
    // a single load.
    static inline bool _ON_SCENE_CHANGED = false;
    static inline bool _ON_APPLICATION_QUIT = false;

    std::deque<std::shared_ptr<Event>> m_eventQueue;
    Tables m_scene;
    Tables m_persistent;
};

} // namespace Kavri
