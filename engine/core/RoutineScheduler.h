#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {

class Component;

// Runs every routine of the app. Routines are resumed only by the frame loop's passes.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine to its first suspension. `parent` is the id of a routine that waits for it.
    RoutineHandle Start(Component& owner, Routine routine, std::uint64_t parent = 0);
    // `co_await child` from the running routine `parent`: answers whether the parent suspends.
    // A parent that has been stopped (by handle, or its owner deactivated) or whose owner is
    // being destroyed ends at this wait and the child never starts.
    bool AwaitNested(Routine::Handle parent, Routine child);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    void StopEverything();
    bool IsRunning(const RoutineHandle& handle) const;
    std::size_t Count() const;

    // The loop's passes.
    void ResumeFrame();
    void ResumeFixedStep();
    void ResumeEndOfFrame();

    // The routine being resumed right now, if any (nested routines attach to it).
    std::uint64_t CurrentId() const { return m_current; }
    Component* CurrentOwner() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        Ref<Component> owner;
        std::uint64_t ownerId = 0;
        std::string ownerClass;
        std::uint64_t parent = 0;
        std::uint64_t suspendFrame = 0;
        std::uint64_t suspendFixedStep = 0;
        double deadline = 0.0;
        bool stopped = false;
        bool finished = false;
        bool running = false;
    };

    enum class Pass { Frame, Fixed, EndOfFrame };

    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    bool IsReady(Entry& entry, Pass pass);
    void Resume(std::size_t index);
    void AfterSuspend(Entry& entry);
    void RunPass(Pass pass);
    void Sweep();
    void StopChildren(std::uint64_t parent);

    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_current = 0;
    int m_passDepth = 0;
};

} // namespace engine
