/*
 * Keeps an entry for each started routine and drives it from suspension to suspension. Start runs
 * a routine to its first wait; after that the passes ask IsReady, call Resume, and AfterSuspend
 * records the frame, fixed step and deadline that the next check compares against. Stopping and
 * finishing just set flags, and Sweep frees those frames later, once no pass is active and no
 * routine is being resumed. Running a routine can add entries, so code that continues after a
 * resume looks its entry up again by id instead of keeping a reference.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

// Rounds of freeing routine frames whose destructors stop further routines.
constexpr int kSweepRounds = 8;

} // namespace

// Frames are destroyed without being resumed: their locals are destructed, but the code after
// their current wait does not run.
RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : m_entries) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::uint64_t parent) {
    // Release makes this function responsible for the frame, so from here it must end up in an
    // entry or be destroyed, as the refusal below does.
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    if (!owner.GameObjectPtr() || !owner.GetGameObject().ActiveInHierarchy() ||
        owner.IsDestroyPending()) {
        Log::ErrorF("Routine couldn't be started because the object '{}' is inactive or destroyed",
                    owner.GameObjectPtr() ? owner.GetGameObject().Name() : std::string("?"));
        handle.destroy();
        return {};
    }
    Entry entry;
    entry.id = m_nextId++;
    entry.handle = handle;
    entry.owner = Ref<Component>(&owner);
    entry.ownerId = owner.InstanceId();
    entry.ownerClass = owner.GetType().fullName;
    entry.parent = parent;
    m_entries.push_back(std::move(entry));
    // The id is read before Resume, because the routine may start others and then back() is a
    // different entry.
    const std::uint64_t id = m_entries.back().id;
    Resume(m_entries.size() - 1);
    // A routine that ran to its end without waiting is freed here when Start was called from
    // outside any pass or routine. The returned handle is then already stale and IsRunning answers
    // false for it.
    if (m_passDepth == 0 && m_current == 0) {
        Sweep();
    }
    return RoutineHandle{id};
}

// The result follows the await_suspend convention: true leaves the parent suspended, false lets it
// continue at once. The parent must be the routine that m_current names, since the child takes its
// owner from that entry.
bool RoutineScheduler::AwaitNested(Routine::Handle parent, Routine child) {
    Entry* current = Find(m_current);
    if (!current || current->handle != parent) {
        Log::Error("A nested routine can only be awaited from a running routine");
        return false;
    }
    Component* owner = current->owner.Get();
    if (current->stopped || !owner || !owner->GameObjectPtr() ||
        !owner->GetGameObject().ActiveInHierarchy() || owner->IsDestroyPending()) {
        // `child` is dropped unstarted; the parent never resumes from a None wait.
        current->stopped = true;
        parent.promise().wait = Wait{WaitKind::None};
        return true;
    }
    // The id is copied first because Start can grow m_entries and leave `current` dangling. The
    // promise stays reachable through `parent`, as coroutine frames do not move with the vector.
    const std::uint64_t parentId = current->id;
    RoutineHandle started = Start(*owner, std::move(child), parentId);
    if (!IsRunning(started)) {
        return false; // finished at once: carry on without suspending
    }
    parent.promise().wait = Wait{WaitKind::Child};
    parent.promise().childId = started.id;
    return true;
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    for (auto& entry : m_entries) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    for (const auto& entry : m_entries) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

// Marks the routine and everything nested under it, and frees nothing, so a routine may stop
// itself while it runs. A parent waiting for the stopped one is not stopped; it goes on in a later
// frame pass.
void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (Entry* entry = Find(handle.id)) {
        entry->stopped = true;
        StopChildren(handle.id);
    }
}

void RoutineScheduler::StopChildren(std::uint64_t parent) {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].parent == parent && !m_entries[i].stopped) {
            m_entries[i].stopped = true;
            StopChildren(m_entries[i].id);
        }
    }
}

// Nested routines need no separate walk here, because AwaitNested starts them on their parent's
// owner and they carry the same ownerId.
void RoutineScheduler::StopAll(const Component& owner) {
    const std::uint64_t ownerId = owner.InstanceId();
    for (auto& entry : m_entries) {
        if (entry.ownerId == ownerId) {
            entry.stopped = true;
        }
    }
}

void RoutineScheduler::StopEverything() {
    for (auto& entry : m_entries) {
        entry.stopped = true;
    }
    if (m_passDepth == 0 && m_current == 0) {
        Sweep();
    }
}

// Ids start at 1, so an empty handle with id 0 finds no entry and counts as not running, just like
// the handle of a routine already swept.
bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    const Entry* entry = Find(handle.id);
    return entry && !entry->stopped && !entry->finished;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(),
                      [](const Entry& e) { return !e.stopped && !e.finished; }));
}

Component* RoutineScheduler::CurrentOwner() const {
    const Entry* entry = Find(m_current);
    return entry ? entry->owner.Get() : nullptr;
}

bool RoutineScheduler::IsReady(Entry& entry, Pass pass) {
    const Wait& wait = entry.handle.promise().wait;
    const std::uint64_t frame = Time::FrameCount();
    // A predicate that throws a std::exception ends its routine. The false returned here turns
    // into "ready" for a While wait, which is why RunPass looks at the stopped flag again before
    // it resumes.
    auto test = [&entry](const Wait& predicate) {
        try {
            return predicate.Holds();
        } catch (const std::exception& e) {
            Log::ErrorF("Exception in a wait condition of a routine of {}: {}", entry.ownerClass,
                        e.what());
            entry.stopped = true;
            return false;
        }
    };
    switch (pass) {
    case Pass::Fixed:
        // The strict comparison demands a newer step: a wait begun at step count 40 is ready from
        // 41 on.
        return wait.kind == WaitKind::FixedStep && Time::FixedStepCount() > entry.suspendFixedStep;
    case Pass::EndOfFrame:
        // Equality is allowed, so a routine that begins this wait during frame 10 can resume in
        // the end-of-frame pass of frame 10.
        return wait.kind == WaitKind::EndOfFrame && frame >= entry.suspendFrame;
    case Pass::Frame:
        break;
    }
    switch (wait.kind) {
    case WaitKind::NextFrame:
        // The frame waits need a later frame than the one they began in, so even WaitSeconds(0) or
        // a predicate that already holds takes one frame.
        return frame > entry.suspendFrame;
    case WaitKind::Seconds:
        return frame > entry.suspendFrame && Time::TimeSinceStart() >= entry.deadline;
    case WaitKind::Realtime:
        return frame > entry.suspendFrame && Time::RealtimeSinceStartup() >= entry.deadline;
    case WaitKind::Until:
        return frame > entry.suspendFrame && test(wait);
    case WaitKind::While:
        return frame > entry.suspendFrame && !test(wait);
    case WaitKind::Child: {
        // A child that finishes normally wakes its parent from Resume. This check catches the
        // other endings, such as a child that was stopped or whose entry has been swept.
        const Entry* child = Find(entry.handle.promise().childId);
        return !child || child->stopped || child->finished;
    }
    default:
        // Covers None, which therefore stays suspended until it is swept, and the two kinds that
        // belong to the other passes.
        return false;
    }
}

void RoutineScheduler::Resume(std::size_t index) {
    const std::uint64_t id = m_entries[index].id;
    Routine::Handle handle = m_entries[index].handle;
    m_entries[index].running = true;
    // Resumes can nest when a running routine starts another, so the outer id is put back
    // afterwards. An m_current of 0 means that no routine is running.
    const std::uint64_t previous = m_current;
    m_current = id;
    handle.resume();
    m_current = previous;
    // The vector may have grown while the routine ran.
    Entry* entry = Find(id);
    if (!entry) {
        return;
    }
    entry->running = false;
    AfterSuspend(*entry);
    // A parent awaiting this routine goes on at once, in the same pass.
    if (entry->finished && entry->parent != 0 && !entry->stopped) {
        // The parent must be suspended on exactly this child. When the child ends during its first
        // run, the parent is still marked running and is skipped here; AwaitNested then tells it
        // to carry on.
        const std::uint64_t parentId = entry->parent;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            Entry& parent = m_entries[i];
            if (parent.id == parentId && !parent.stopped && !parent.finished && !parent.running &&
                parent.handle.promise().wait.kind == WaitKind::Child &&
                parent.handle.promise().childId == id) {
                Resume(i);
                break;
            }
        }
    }
}

void RoutineScheduler::AfterSuspend(Entry& entry) {
    auto& promise = entry.handle.promise();
    if (entry.handle.done()) {
        entry.finished = true;
        // The exception is logged and goes no further: the routine still counts as finished, so a
        // waiting parent resumes as after a normal end.
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                Log::ErrorF("Exception in a routine of {}: {}", entry.ownerClass, e.what());
            } catch (...) {
                Log::ErrorF("Unknown exception in a routine of {}", entry.ownerClass);
            }
        }
        return;
    }
    entry.suspendFrame = Time::FrameCount();
    entry.suspendFixedStep = Time::FixedStepCount();
    if (promise.wait.kind == WaitKind::Seconds) {
        // The deadline is fixed once, at suspension: waiting 1.5 seconds from time 2.0 gives 3.5,
        // and the first frame at or past that resumes the routine.
        entry.deadline = Time::TimeSinceStart() + promise.wait.seconds;
    } else if (promise.wait.kind == WaitKind::Realtime) {
        entry.deadline = Time::RealtimeSinceStartup() + promise.wait.seconds;
    }
}

void RoutineScheduler::RunPass(Pass pass) {
    // A raised depth keeps nested calls from sweeping, which would shift the entries under this
    // loop's index.
    ++m_passDepth;
    // The count is taken up front, so routines started during the pass are not visited until the
    // next one.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (entry.stopped || entry.finished || entry.running) {
            continue;
        }
        if (!entry.owner) {
            entry.stopped = true;
            continue;
        }
        if (IsReady(entry, pass) && !m_entries[i].stopped) {
            Resume(i);
        }
    }
    --m_passDepth;
    if (m_passDepth == 0 && m_current == 0) {
        Sweep();
    }
}

void RoutineScheduler::ResumeFrame() {
    RunPass(Pass::Frame);
}
void RoutineScheduler::ResumeFixedStep() {
    RunPass(Pass::Fixed);
}
void RoutineScheduler::ResumeEndOfFrame() {
    RunPass(Pass::EndOfFrame);
}

void RoutineScheduler::Sweep() {
    // Frames are destroyed only here, never while a routine runs; destroying one may run
    // destructors that stop further routines, so repeat until nothing is left to remove.
    for (int round = 0; round < kSweepRounds; ++round) {
        std::vector<Routine::Handle> dead;
        // Entries leave the list before their frames are destroyed, so destructors that call Stop
        // or Start work on a consistent m_entries.
        auto it = std::remove_if(m_entries.begin(), m_entries.end(), [&dead](Entry& e) {
            if ((e.stopped || e.finished) && !e.running) {
                dead.push_back(e.handle);
                return true;
            }
            return false;
        });
        m_entries.erase(it, m_entries.end());
        if (dead.empty()) {
            return;
        }
        // Raising the depth keeps a destructor that starts or stops routines from entering Sweep
        // again; the next round picks up what it marked.
        ++m_passDepth;
        for (auto handle : dead) {
            handle.destroy();
        }
        --m_passDepth;
    }
    const bool left = std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) {
        return (e.stopped || e.finished) && !e.running;
    });
    if (!left) {
        return;
    }
    Log::WarningF("Destroying finished routines kept stopping more for {} rounds; the rest are "
                  "freed later",
                  kSweepRounds);
}

} // namespace engine
