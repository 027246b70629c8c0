/*
 * Runs the services' per-frame work: it polls the ones that need it, then runs the tasks queued
 * through Post. The queue is the only state here and is guarded by its mutex.
 */
#include "engine/services/PlatformServices.h"

#include "engine/services/Analytics.h"
#include "engine/services/EngineServices.h"
#include "engine/services/Gallery.h"
#include "engine/services/ModuleAnalytics.h"
#include "engine/services/PushNotifications.h"
#include "engine/services/RemoteConfig.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct TaskQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

TaskQueue& Tasks() {
    static TaskQueue queue;
    return queue;
}

// Empties the queue under the lock but lets the caller run the tasks without it, so a task may
// call Post without a deadlock.
std::vector<std::function<void()>> TakeTasks() {
    TaskQueue& queue = Tasks();
    std::lock_guard lock(queue.mutex);
    return std::exchange(queue.tasks, {});
}

} // namespace

void PlatformServices::Update() {
    RemoteConfig::Poll();
    Gallery::Poll();
    // Tasks posted by these tasks wait for the next frame.
    for (auto& task : TakeTasks()) {
        task();
    }
}

void PlatformServices::Post(std::function<void()> task) {
    TaskQueue& queue = Tasks();
    std::lock_guard lock(queue.mutex);
    queue.tasks.push_back(std::move(task));
}

void PlatformServices::Shutdown() {
    Gallery::WaitForPendingSaves();
    // Dropped without running, including tasks posted while the wait above went on.
    TakeTasks();
    RemoteConfig::Reset();
    EngineServices::Reset();
    Analytics::Reset();
    ModuleAnalytics::Reset();
    PushNotifications::Reset();
}

} // namespace engine
