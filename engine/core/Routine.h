#pragma once

#include "engine/core/AsyncOperation.h"

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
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

// A wait and, for the predicate waits, what to test: a callable that lives in the awaiting
// routine's frame (a named local or a copy held by the awaiter), called in place.
struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    void* target = nullptr;
    bool (*test)(void*) = nullptr;

    bool Holds() const { return test ? test(target) : true; }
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

// Every awaiter has nothing to destroy: GCC 12 destroys some temporaries of a co_await
// expression twice (closures and braced aggregates with members that have destructors), so the
// waits accept only values for which that is harmless. See docs/engine-contract.md.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { handle.promise().wait = wait; }
    void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);

namespace detail {

template <typename F>
bool CallPredicate(void* target) {
    return static_cast<bool>((*static_cast<F*>(target))());
}

template <typename Op>
bool OperationDone(void* target) {
    const Op& operation = *static_cast<const Op*>(target);
    if constexpr (requires { operation->IsDone(); }) {
        return !operation || operation->IsDone();
    } else {
        return operation.IsDone();
    }
}

template <typename T>
concept Operation = requires(const T& op) {
    op->IsDone();
}
|| requires(const T& op) {
    op.IsDone();
};

// Holds a copy of a temporary with nothing to destroy, in the awaiting routine's frame.
template <typename T, bool (*Test)(void*)>
struct HeldAwaiter {
    WaitKind kind;
    T value;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) {
        handle.promise().wait = Wait{kind, 0.0, &value, Test};
    }
    void await_resume() const noexcept {}
};

// What a wait accepts (T as deduced for a forwarding reference): a named value, read in place,
// or a temporary with nothing to destroy, held by copy. Anything else must be named first:
// `auto ready = [...] { ... }; co_await WaitUntil(ready);`.
template <typename T>
concept WaitArgument = std::is_lvalue_reference_v<T> ||
    (std::is_trivially_destructible_v<std::remove_cvref_t<T>>&&
         std::is_trivially_copyable_v<std::remove_cvref_t<T>>);

template <typename F>
auto PredicateWait(WaitKind kind, F&& predicate) {
    using Value = std::remove_reference_t<F>;
    if constexpr (std::is_lvalue_reference_v<F>) {
        return WaitAwaiter{Wait{kind, 0.0, const_cast<std::remove_const_t<Value>*>(&predicate),
                                &CallPredicate<Value>}};
    } else {
        return HeldAwaiter<std::remove_cvref_t<F>, &CallPredicate<std::remove_cvref_t<F>>>{
            kind, std::forward<F>(predicate)};
    }
}

} // namespace detail

// Scaled time; resumes on the first frame at or past the time.
WaitAwaiter WaitSeconds(double seconds);
WaitAwaiter WaitRealtime(double seconds);
WaitAwaiter NextFrame();
// Resumes after this frame has been rendered, before it is presented.
WaitAwaiter EndOfFrame();
// Resumes after the next fixed step's callbacks.
WaitAwaiter FixedStep();

// The predicate is called in place each frame: pass a named callable (a local of the routine
// lives until the wait ends), or a temporary with nothing to destroy (`[this] { ... }`).
template <typename F>
requires std::invocable < std::remove_reference_t<F>
& > &&detail::WaitArgument<F> auto WaitUntil(F&& predicate) {
    return detail::PredicateWait(WaitKind::Until, std::forward<F>(predicate));
}
template <typename F>
requires std::invocable < std::remove_reference_t<F>
& > &&detail::WaitArgument<F> auto WaitWhile(F&& predicate) {
    return detail::PredicateWait(WaitKind::While, std::forward<F>(predicate));
}

// Waits until an operation (anything with IsDone(), or a pointer to one; a null pointer counts
// as done) is done. Name the operation first (`auto load = ...; co_await Await(load);`) unless
// it has nothing to destroy; it is read in place, so it must live until the wait ends.
template <typename Op>
requires detail::Operation<std::remove_cvref_t<Op>> && detail::WaitArgument<Op>
auto Await(Op&& operation) {
    using Value = std::remove_cvref_t<Op>;
    if constexpr (std::is_lvalue_reference_v<Op>) {
        return WaitAwaiter{Wait{WaitKind::Until, 0.0, const_cast<Value*>(&operation),
                                &detail::OperationDone<Value>}};
    } else {
        return detail::HeldAwaiter<Value, &detail::OperationDone<Value>>{
            WaitKind::Until, std::forward<Op>(operation)};
    }
}

// `co_await Await(Child())` is the same as `co_await Child()`.
inline Routine::NestedAwaiter Await(Routine&& routine) {
    return std::move(routine).operator co_await();
}

} // namespace engine
