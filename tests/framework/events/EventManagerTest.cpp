/*
 * Exercises an event bus with two listener tables: one for the current scene and one for listeners
 * that outlive scene changes. AddEvent delivers at once, while QueueEvent waits for the frame
 * update. Listeners write a label and a number into a shared journal, so its content shows who was
 * called and in which order. Other tests follow the bus through pausing, scene loads and quitting,
 * where the returned result tells why an event was refused.
 */
#include "framework/events/EventManager.h"
#include "engine/core/Destroy.h"
#include "engine/testing/Harness.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/scenes/SceneChangeHandler.h"
#include "framework/scenes/SceneManager.h"

#include <gtest/gtest.h>

namespace Kavri::test {
namespace {

using Result = EventManager::EventResult;

struct Ping : Event {
    explicit Ping(int v = 0) : value(v) {}
    int value;
};
struct Pong : Event {};
// Adds nothing to Ping, so it tests that delivery goes by the exact class and does not reach
// listeners of the base.
struct DerivedPing : Ping {};

class Listener : public engine::Component {
    ENGINE_OBJECT(Listener, engine::Component, "Kavri::test::Listener")
public:
    // Points at the fixture's journal and is not owned; it must be set before an event arrives.
    std::vector<std::string>* journal = nullptr;
    std::string label = "scene";
    bool queueAgain = false;
    void OnPing(const Ping& ping) {
        journal->push_back(label + ":" + std::to_string(ping.value));
        // Queues a follow-up from inside the delivery and stops at 3, so a first value of 1 gives
        // 1, 2, 3.
        if (queueAgain && ping.value < 3) {
            EventManager::QueueEvent(Ping(ping.value + 1));
        }
    }
};
ENGINE_REGISTER(Listener)

struct Service {
    std::vector<std::string>* journal = nullptr;
    void OnPing(const Ping& ping) {
        journal->push_back("persistent:" + std::to_string(ping.value));
    }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("scenes/Base.json", R"({ "objects": [ { "name": "Root" } ] })");
        folder.Write("scenes/Other.json", R"({ "objects": [ { "name": "Root" } ] })");
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        options.firstScene = "Base";
        harness = std::make_unique<engine::testing::Harness>(options);
        listener = harness->CreateObject("L")->AddComponent<Listener>();
        listener->journal = &journal;
        service.journal = &journal;
    }
    // Members are destroyed in reverse order, which would remove the journal and the service
    // before the harness. Resetting the harness here lets it shut down while they still exist.
    void TearDown() override { harness.reset(); }

    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
    std::vector<std::string> journal;
    Listener* listener = nullptr;
    Service service;
};

TEST_F(EventManagerTest, DeliversSceneListenersFirstThenPersistentOnesAndOnlyTheExactClass) {
    // Registered before the scene listener, yet called after it: the table decides the order, not
    // the time of registration.
    EventManager::AddDontDestroyListener(&service, &Service::OnPing);
    EventManager::AddListener(listener, &Listener::OnPing);
    EXPECT_EQ(EventManager::AddEvent(Ping(1)), Result::NOTIFY_SUCCESS);
    EXPECT_EQ(journal, (std::vector<std::string>{"scene:1", "persistent:1"}));
    journal.clear();
    EXPECT_EQ(EventManager::AddEvent(DerivedPing()), Result::NOTIFY_FAILED_NO_LISTENER);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(harness->Log().Contains(
        engine::LogLevel::Warning,
        "Add event failed: Kavri::test::(anonymous namespace)::DerivedPing has no listeners"));
}

TEST_F(EventManagerTest, SameListenerTwiceIsRegisteredOnceAndUnknownRemovalIsQuiet) {
    EventManager::AddListener(listener, &Listener::OnPing);
    EventManager::AddListener(listener, &Listener::OnPing);
    EventManager::AddEvent(Ping(5));
    EXPECT_EQ(journal.size(), 1u);
    EventManager::RemoveListener(listener, &Listener::OnPing);
    // Empties the log so that the second removal can be shown to add nothing to it.
    harness->Log().Clear();
    EventManager::RemoveListener(listener, &Listener::OnPing);
    EXPECT_EQ(harness->Log().Entries().size(), 0u);
    EXPECT_EQ(EventManager::AddEvent(Ping(6)), Result::NOTIFY_FAILED_NO_LISTENER);
}

TEST_F(EventManagerTest, QueuedEventsWaitForTheUpdateAndSkipPersistentListeners) {
    EventManager::AddDontDestroyListener(&service, &Service::OnPing);
    // The service is registered, but a persistent listener does not count for queued events, so
    // this one is refused.
    EXPECT_EQ(EventManager::QueueEvent(Ping(1)), Result::QUEUE_FAILED_NO_LISTENER);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Warning, "Queue event failed: "));
    EventManager::AddListener(listener, &Listener::OnPing);
    listener->queueAgain = true;
    EXPECT_EQ(EventManager::QueueEvent(Ping(1)), Result::QUEUE_SUCCESS);
    EXPECT_TRUE(journal.empty());
    // One step delivers the whole chain, so events queued during the update are handled in the
    // same update. No persistent entry appears in the journal.
    harness->Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"scene:1", "scene:2", "scene:3"}));
}

TEST_F(EventManagerTest, PauseHoldsTheQueueButNotDirectEvents) {
    EventManager::AddListener(listener, &Listener::OnPing);
    harness->GetApp().SetPaused(true);
    EventManager::QueueEvent(Ping(1));
    EventManager::QueueEvent(Ping(2));
    // A direct event does not pass through the queue, so it arrives during the pause and ahead of
    // the two queued earlier.
    EventManager::AddEvent(Ping(9));
    harness->Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"scene:9"}));
    harness->GetApp().SetPaused(false);
    harness->Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"scene:9", "scene:1", "scene:2"}));
}

TEST_F(EventManagerTest, SingleLoadThroughTheWrapperClosesTheBusUntilTheOldSceneIsGone) {
    EventManager::AddDontDestroyListener(&service, &Service::OnPing);
    EventManager::AddListener(listener, &Listener::OnPing);
    std::vector<Result> during;
    // The callback runs while the load is being announced. The fixture's address serves as the
    // key, so the same value removes it afterwards.
    SceneManager::beforeLoadScene.Add(CallbackKey::OfPointer(this), [&](engine::LoadSceneMode) {
        // Runs after the bus's own handler.
        during.push_back(EventManager::AddEvent(Ping(1)));
        during.push_back(EventManager::QueueEvent(Ping(1)));
        // A registration made while the bus is closed is dropped, which the count of zero after
        // the load confirms.
        EventManager::AddListener(listener, &Listener::OnPing);
    });
    ASSERT_TRUE(SceneManager::LoadScene("Other"));
    // The callback refers to a local vector, so it must be gone before the test returns.
    SceneManager::beforeLoadScene.Remove(CallbackKey::OfPointer(this));
    EXPECT_EQ(during, (std::vector<Result>{Result::NOTIFY_FAILED_ON_SCENE_CHANGE,
                                           Result::QUEUE_FAILED_ON_SCENE_CHANGE}));
    EXPECT_EQ(EventManager::GetInstance().ListenerCount(typeid(Ping), false), 0u);
    // The bus is open again as soon as the load returns. The persistent listener survived the
    // change and the scene's listener did not.
    EXPECT_EQ(EventManager::AddEvent(Ping(2)), Result::NOTIFY_SUCCESS);
    EXPECT_EQ(journal, (std::vector<std::string>{"persistent:2"}));
    EXPECT_EQ(SceneChangeHandler::GetInstance().previousSceneName, "Base");
}

TEST_F(EventManagerTest, AFailedAnnouncedLoadDoesNotCloseTheBusForGood) {
    EventManager::AddDontDestroyListener(&service, &Service::OnPing);
    EXPECT_FALSE(SceneManager::LoadScene("DoesNotExist"));
    // A failed load brings no new scene that could reopen the bus, so the failure itself has to do
    // it.
    EXPECT_EQ(EventManager::AddEvent(Ping(1)), Result::NOTIFY_SUCCESS);
}

TEST_F(EventManagerTest, AdditiveLoadKeepsTheTables) {
    EventManager::AddListener(listener, &Listener::OnPing);
    // The first scene stays loaded in this mode, and so do its listeners.
    ASSERT_TRUE(SceneManager::LoadScene("Other", engine::LoadSceneMode::Additive));
    EXPECT_EQ(EventManager::AddEvent(Ping(3)), Result::NOTIFY_SUCCESS);
}

TEST_F(EventManagerTest, AfterQuitEverythingIsRefusedButRemovalWorks) {
    EventManager::AddListener(listener, &Listener::OnPing);
    harness->GetApp().Quit();
    harness->Step();
    EXPECT_EQ(EventManager::AddEvent(Ping(1)), Result::NOTIFY_FAILED_ON_APPLICATION_QUIT);
    EXPECT_EQ(EventManager::QueueEvent(Ping(1)), Result::QUEUE_FAILED_ON_APPLICATION_QUIT);
    // Removal stays possible after quitting, so objects that unregister during shutdown still
    // leave the table.
    EventManager::RemoveListener(listener, &Listener::OnPing);
    EXPECT_EQ(EventManager::GetInstance().ListenerCount(typeid(Ping), false), 0u);
}

TEST_F(EventManagerTest, AListenerOfADestroyedComponentIsNotCalled) {
    EventManager::AddListener(listener, &Listener::OnPing);
    engine::Destroy(&listener->GetGameObject());
    harness->Step();
    // The entry of the destroyed component is still in the table, so the event counts as delivered
    // although its method is not called.
    EXPECT_EQ(EventManager::AddEvent(Ping(1)), Result::NOTIFY_SUCCESS);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, ListenersAddedDuringDeliveryHearTheNextEvent) {
    struct Adder {
        Listener* listener;
        // Runs for both events. The second registration is a duplicate and has no effect, so the
        // listener hears the second event once.
        void OnPing(const Ping&) { EventManager::AddListener(listener, &Listener::OnPing); }
    } adder{listener};
    EventManager::AddListener(&adder, &Adder::OnPing);
    EventManager::AddEvent(Ping(1));
    EXPECT_TRUE(journal.empty());
    EventManager::AddEvent(Ping(2));
    EXPECT_EQ(journal, (std::vector<std::string>{"scene:2"}));
    // The adder is a local object, so its entry has to leave the bus before it goes out of scope.
    EventManager::RemoveListener(&adder, &Adder::OnPing);
}

} // namespace
} // namespace Kavri::test
