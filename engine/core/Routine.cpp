#include "engine/core/Routine.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

bool Routine::NestedAwaiter::await_suspend(Handle parent) {
    App* app = App::Current();
    if (!app || !routine->Valid()) {
        return false;
    }
    RoutineScheduler& scheduler = app->Routines();
    Component* owner = scheduler.CurrentOwner();
    if (!owner) {
        Log::Error("A nested routine can only be awaited from a running routine");
        return false;
    }
    const std::uint64_t parentId = scheduler.CurrentId();
    RoutineHandle child = scheduler.Start(*owner, std::move(*routine), parentId);
    if (!scheduler.IsRunning(child)) {
        return false; // finished at once: carry on without suspending
    }
    parent.promise().wait = Wait{WaitKind::Child, 0.0, {}};
    parent.promise().childId = child.id;
    return true;
}

void WaitAwaiter::await_suspend(Routine::Handle handle) {
    handle.promise().wait = wait;
}

WaitAwaiter WaitSeconds(double seconds) {
    return {Wait{WaitKind::Seconds, seconds, {}}};
}
WaitAwaiter WaitRealtime(double seconds) {
    return {Wait{WaitKind::Realtime, seconds, {}}};
}
WaitAwaiter NextFrame() {
    return {Wait{WaitKind::NextFrame, 0.0, {}}};
}
WaitAwaiter EndOfFrame() {
    return {Wait{WaitKind::EndOfFrame, 0.0, {}}};
}
WaitAwaiter FixedStep() {
    return {Wait{WaitKind::FixedStep, 0.0, {}}};
}
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {Wait{WaitKind::Until, 0.0, std::move(predicate)}};
}
WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return {Wait{WaitKind::While, 0.0, std::move(predicate)}};
}

} // namespace engine
