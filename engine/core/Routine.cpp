/*
 * Frees the coroutine frames that a Routine still owns, builds the plain wait descriptions, and
 * passes a nested co_await to the scheduler of the current App.
 */
#include "engine/core/Routine.h"

#include "engine/core/App.h"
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
    // Returning false resumes the parent at once, so with no app or an empty routine the co_await
    // passes straight through.
    if (!app || !routine->Valid()) {
        return false;
    }
    return app->Routines().AwaitNested(parent, std::move(*routine));
}

WaitAwaiter WaitSeconds(double seconds) {
    return {Wait{WaitKind::Seconds, seconds}};
}
WaitAwaiter WaitRealtime(double seconds) {
    return {Wait{WaitKind::Realtime, seconds}};
}
WaitAwaiter NextFrame() {
    return {Wait{WaitKind::NextFrame}};
}
WaitAwaiter EndOfFrame() {
    return {Wait{WaitKind::EndOfFrame}};
}
WaitAwaiter FixedStep() {
    return {Wait{WaitKind::FixedStep}};
}

} // namespace engine
