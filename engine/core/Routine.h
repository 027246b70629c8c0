#pragma once

#include "engine/core/AsyncOperation.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

// What a suspended routine waits for.
enum class WaitKind {
    None,
    NextFrame,
    Seconds,
    Realtime,
    EndOfFrame,
    FixedStep,
    Until,
    While,
    Child
};

struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> predicate;
};

// A timed routine: a member function returning Routine that waits with co_await.
// Start it with Component::StartRoutine; see docs/engine-contract.md for when each wait resumes.
class Routine {
public:
    struct promise_type {
        Wait wait;
        std::uint64_t childId = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_handle); }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(m_handle, {}); }

    // `co_await OtherRoutine();` runs the nested routine on the same owner and waits for it.
    struct NestedAwaiter {
        Routine* routine;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{this}; }

private:
    Handle m_handle;
};

// A handle to a running routine; stale handles are ignored.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

// Scaled time; resumes on the first frame at or past the time.
WaitAwaiter WaitSeconds(double seconds);
WaitAwaiter WaitRealtime(double seconds);
WaitAwaiter NextFrame();
// Resumes after this frame has been rendered, before it is presented.
WaitAwaiter EndOfFrame();
// Resumes after the next fixed step's callbacks.
WaitAwaiter FixedStep();
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);

// Waits until an operation (anything with IsDone()) is done. The operation is copied, so pass
// handles by value; for an AsyncOperation pass a shared_ptr.
template <typename Op>
WaitAwaiter Await(Op operation) {
    if constexpr (requires { operation->IsDone(); }) {
        return WaitUntil([operation]() { return !operation || operation->IsDone(); });
    } else {
        return WaitUntil([operation]() { return operation.IsDone(); });
    }
}

inline Routine::NestedAwaiter Await(Routine&& routine) {
    return std::move(routine).operator co_await();
}

} // namespace engine
