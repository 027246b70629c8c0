/*
 * Exercises coroutine routines end to end: a component supplies them, StartRoutine hands one to
 * the scheduler, and the test steps frames by hand and compares what was recorded. StartRoutine
 * runs the body at once up to its first wait, so the first record carries the frame of the start;
 * later parts run inside harness.Step. The fixture has already finished frame 1 when a test body
 * begins, so expected lists count from there. Records have the form text@frame, so one comparison
 * checks both order and timing. Compile-time checks settle which arguments a wait accepts.
 */
#include "HookRecorder.h"

#include "engine/core/Destroy.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace engine::test {
namespace {

// A component whose routines write steps into a list, with the frame they ran in.
class Stepper : public Component {
    ENGINE_OBJECT(Stepper, Component, "engine::test::Stepper")
public:
    std::vector<std::string> steps;
    // Read afresh at each check: Until waits for it to become true, While for it to become false.
    // A test steers them by writing it between steps.
    bool flag = false;
    // StartRoutine returns a handle only after the body has reached its first wait, so a routine
    // that reads its own handle from here must wait once before doing so.
    RoutineHandle lastHandle;
    // Where Mark writes when the stepper may be gone before the test reads.
    std::vector<std::string>* journal = nullptr;

    // Stamps the record with the frame current at the call, so resuming in frame 2 gives "next@2".
    // With journal set, nothing goes to steps.
    void Mark(const std::string& what) {
        (journal ? *journal : steps).push_back(what + "@" + std::to_string(Time::FrameCount()));
    }

    Routine Frames() {
        Mark("start");
        co_await NextFrame();
        Mark("next");
        co_await NextFrame();
        Mark("end");
    }
    Routine Seconds(double s) {
        Mark("start");
        co_await WaitSeconds(s);
        Mark("waited");
    }
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        Mark("until");
    }
    Routine While() {
        co_await WaitWhile([this] { return flag; });
        Mark("while");
    }
    // Has no exit of its own, so it shows whether something outside has stopped it. Each tick
    // comes before the wait: a stop between frames 3 and 4 leaves tick@3 as the last record.
    Routine Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame();
        }
    }
    Routine Child() {
        Mark("child start");
        co_await NextFrame();
        Mark("child end");
    }
    Routine Parent() {
        Mark("parent start");
        co_await Child();
        Mark("parent end");
    }
    Routine EndOfFrameWait() {
        co_await EndOfFrame();
        Mark("end of frame");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
    Routine FixedWait() {
        co_await FixedStep();
        Mark("fixed");
    }
    // Stops itself in one of several ways, then awaits a nested routine.
    Routine StopsThenAwaits(void (*stop)(Stepper&)) {
        co_await NextFrame();
        Mark("before");
        // The call returns here even when it stops this very routine; the body runs on to the next
        // co_await, so the object must still be valid while Child() is evaluated.
        stop(*this);
        co_await Child();
        Mark("after");
    }
    // Each wait that takes a value, given values whose copies count their owners: a wait that
    // destroys one twice leaves the count wrong (or the heap corrupt).
    Routine WaitsOnCountedValues(std::shared_ptr<int> token) {
        auto ready = [this, token] { return flag; };
        co_await WaitUntil(ready);
        Mark("until");
        const auto busy = [this, token] { return flag; };
        co_await WaitWhile(busy);
        Mark("while");
        auto operation = std::make_shared<Done>();
        // Done starts out finished, so it is switched off to hold the routine until the test
        // finishes it through pending.
        operation->done = false;
        pending = operation;
        co_await Await(operation);
        Mark("operation");
        // Already finished, yet each of the two waits below still costs a frame: after operation@8
        // they resume in frames 9 and 10, which gives plain@10. Both waits refer to this local,
        // which stays alive in the routine's frame while it is suspended.
        Done plain;
        co_await Await(plain);
        co_await Await(&plain);
        Mark("plain");
    }
    // Await takes it as an object, a pointer or a shared pointer. It has nothing to destroy, so
    // even a temporary is accepted. The routine above can use it before this declaration because
    // member function bodies see the whole class.
    struct Done {
        bool done = true;
        bool IsDone() const { return done; }
    };
    std::shared_ptr<Done> pending;

    // Walks the transform through points, a segment at a time, with the segment's ends held as
    // const locals across the waits: what a piece travelling along a drawn line does.
    std::vector<Vector3> reached;
    // Needs at least two points, as the walk begins at index 1 and tests for the end after a
    // segment. The list is taken by value so that the routine's frame keeps its own copy across
    // the waits; a reference would depend on the caller's list staying alive.
    Routine Travel(std::vector<Vector3> points, float secondsPerSegment) {
        const int n = static_cast<int>(points.size());
        for (int i = 1;; ++i) {
            const Vector3 target = points[static_cast<std::size_t>(i)];
            // Taken from the transform, not from points[i - 1], so the first segment starts
            // wherever the object stands. The test puts it on the first point beforehand.
            const Vector3 start = GetTransform().Position();
            float t = 0.0f;
            // With 1/64 s frames and 0.125 s per segment, t runs from 1/64 to 8/64, so a segment
            // takes eight waits. The next segment starts in the frame in which this one ends.
            while (t < secondsPerSegment) {
                t += static_cast<float>(Time::DeltaTime());
                GetTransform().SetPosition(Vector3::Lerp(start, target, t / secondsPerSegment));
                co_await NextFrame();
            }
            // Places the object on the exact point, so no rounding from the Lerp, or step past the
            // end when t overshoots, is carried into the next segment.
            GetTransform().SetPosition(target);
            reached.push_back(target);
            if (i == n - 1) {
                break;
            }
        }
    }
};

// Asks whether the call compiles, without making it. A plain type stands for a temporary and a
// type with & for a named value, because std::forward passes that difference on.
template <typename F>
concept CanWaitUntil = requires(F&& f) {
    WaitUntil(std::forward<F>(f));
};
template <typename Op>
concept CanAwait = requires(Op&& op) {
    Await(std::forward<Op>(op));
};
// Temporaries with something to destroy are refused: GCC 12 would destroy them twice.
static_assert(!CanWaitUntil<std::function<bool()>>);
static_assert(CanWaitUntil<std::function<bool()>&>);
static_assert(CanWaitUntil<bool (*)()>);
static_assert(!CanAwait<std::shared_ptr<Stepper::Done>>);
static_assert(CanAwait<std::shared_ptr<Stepper::Done>&>);
static_assert(CanAwait<Stepper::Done>);
static_assert(!CanAwait<int>);
ENGINE_REGISTER(Stepper)

class RoutineTest : public ::testing::Test {
protected:
    // 1/64 s frames keep every time sum exact.
    static engine::testing::HarnessOptions Options() {
        engine::testing::HarnessOptions options;
        options.frameTime = 1.0 / 64.0;
        return options;
    }
    void SetUp() override {
        stepper = harness.CreateObject("Stepper")->AddComponent<Stepper>();
        harness.Step(); // frame 1 done
    }
    engine::testing::Harness harness{Options()};
    Stepper* stepper = nullptr;
};

using Steps = std::vector<std::string>;

TEST_F(RoutineTest, LocalsHeldAcrossWaitsInALoopKeepTheirValues) {
    const std::vector<Vector3> points = {
        {0, 0, 0}, {1.5f, 2.25f, 0.5f}, {-3, 4.5f, 0}, {2, -1, 3}, {0.25f, 0.75f, -2}};
    stepper->GetTransform().SetPosition(points.front());
    stepper->StartRoutine(stepper->Travel(points, 0.125f));
    // Four segments of eight frames end within 32 frames, so 64 leave room to spare.
    harness.Step(64);
    ASSERT_EQ(stepper->reached.size(), points.size() - 1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Compared exactly, because reached holds copies of the target local: any difference means
        // the value changed while the routine was suspended.
        EXPECT_EQ(stepper->reached[i - 1].x, points[i].x) << i;
        EXPECT_EQ(stepper->reached[i - 1].y, points[i].y) << i;
        EXPECT_EQ(stepper->reached[i - 1].z, points[i].z) << i;
    }
    EXPECT_EQ(stepper->GetTransform().Position().y, points.back().y);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    stepper->StartRoutine(stepper->Frames());
    harness.Step(3);
    EXPECT_EQ(stepper->steps, (Steps{"start@1", "next@2", "end@3"}));
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
    // Started at t = 1/64; 0.125 s later is t = 9/64, frame 9.
    stepper->StartRoutine(stepper->Seconds(0.125));
    harness.Step(10);
    EXPECT_EQ(stepper->steps, (Steps{"start@1", "waited@9"}));
}

TEST_F(RoutineTest, WaitSecondsFollowsTimeScale) {
    // At half speed a frame adds 1/128 s of scaled time, so 0.125 s takes 16 frames: from frame 1
    // to frame 17.
    Time::SetTimeScale(0.5f);
    stepper->StartRoutine(stepper->Seconds(0.125));
    harness.Step(20);
    EXPECT_EQ(stepper->steps, (Steps{"start@1", "waited@17"}));
}

TEST_F(RoutineTest, ConditionsAreCheckedEachFrame) {
    stepper->flag = false;
    stepper->StartRoutine(stepper->Until());
    harness.Step(2);
    EXPECT_TRUE(stepper->steps.empty());
    stepper->flag = true;
    harness.Step();
    EXPECT_EQ(stepper->steps, (Steps{"until@4"}));

    // The flag is still true, which is what While waits on. It starts in frame 4, stays suspended
    // through 5 and 6, and resumes in 7 once the flag is false.
    stepper->StartRoutine(stepper->While());
    harness.Step(2);
    EXPECT_EQ(stepper->steps.size(), 1u);
    stepper->flag = false;
    harness.Step();
    EXPECT_EQ(stepper->steps, (Steps{"until@4", "while@7"}));
}

TEST_F(RoutineTest, StopByHandle) {
    RoutineHandle handle = stepper->StartRoutine(stepper->Forever());
    harness.Step(2);
    stepper->StopRoutine(handle);
    harness.Step(2);
    EXPECT_EQ(stepper->steps, (Steps{"tick@1", "tick@2", "tick@3"}));
    EXPECT_FALSE(harness.GetApp().Routines().IsRunning(handle));
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutines) {
    RoutineHandle handle = stepper->StartRoutine(stepper->Forever());
    // Deactivation ends the routine for good: switching the object back on before the next frame
    // doesn't revive it, so the tick made inside StartRoutine is the only one.
    stepper->GetGameObject().SetActive(false);
    stepper->GetGameObject().SetActive(true);
    harness.Step(2);
    EXPECT_EQ(stepper->steps, (Steps{"tick@1"}));
    EXPECT_FALSE(harness.GetApp().Routines().IsRunning(handle));
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
    stepper->StartRoutine(stepper->Forever());
    stepper->SetEnabled(false);
    harness.Step();
    EXPECT_EQ(stepper->steps, (Steps{"tick@1", "tick@2"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    RoutineHandle handle = stepper->StartRoutine(stepper->Forever());
    // The destruction is carried out during the steps below, so the checks ask the scheduler and
    // leave the stepper pointer alone.
    Destroy(&stepper->GetGameObject());
    harness.Step(3);
    EXPECT_FALSE(harness.GetApp().Routines().IsRunning(handle));
    EXPECT_EQ(harness.GetApp().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfFinishesAtItsNextSuspension) {
    Stepper* s = stepper;
    // The handle is known only after StartRoutine returns, so stop on the second pass.
    s->lastHandle = RoutineHandle{};
    auto handle = s->StartRoutine(s->Forever());
    s->StopRoutine(handle);
    s->steps.clear();
    // The lambda captures nothing and takes the stepper as a parameter. Parameters are copied into
    // the coroutine's frame, while captures would stay in the lambda object, which is gone after
    // this statement.
    s->lastHandle = s->StartRoutine([](Stepper* self) -> Routine {
        co_await NextFrame();
        self->Mark("before");
        // lastHandle was filled in while the routine waited for frame 2. Stopping doesn't unwind
        // the running body, so the next record is still made.
        self->StopRoutine(self->lastHandle);
        self->Mark("after stop");
        co_await NextFrame();
        self->Mark("never");
    }(s));
    harness.Step(3);
    EXPECT_EQ(s->steps, (Steps{"before@2", "after stop@2"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToTheEndBeforeTheParentGoesOn) {
    stepper->StartRoutine(stepper->Parent());
    harness.Step(3);
    EXPECT_EQ(stepper->steps,
              (Steps{"parent start@1", "child start@1", "child end@2", "parent end@2"}));
}

TEST_F(RoutineTest, StoppingTheParentStopsTheNestedRoutine) {
    auto handle = stepper->StartRoutine(stepper->Parent());
    // The parent is suspended inside the child at this point, so neither "child end" nor "parent
    // end" may follow.
    stepper->StopRoutine(handle);
    harness.Step(3);
    EXPECT_EQ(stepper->steps, (Steps{"parent start@1", "child start@1"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    // Started after frame 1 is over, so the first end of frame it can meet is that of frame 2.
    stepper->StartRoutine(stepper->EndOfFrameWait());
    harness.Step();
    EXPECT_EQ(stepper->steps, (Steps{"end of frame@2"}));
}

TEST_F(RoutineTest, FixedStepResumesAfterTheNextFixedStep) {
    stepper->StartRoutine(stepper->FixedWait());
    harness.Step(3);
    ASSERT_EQ(stepper->steps.size(), 1u);
    // Tests the prefix alone, since the frame number depends on when a fixed step falls due.
    EXPECT_EQ(stepper->steps[0].rfind("fixed@", 0), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    stepper->StartRoutine(stepper->Throws());
    harness.Step(2);
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Error, "routine failed"));
    EXPECT_EQ(harness.GetApp().Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitsReadNamedValuesInPlaceAndLeaveThemWhole) {
    auto token = std::make_shared<int>(1);
    stepper->StartRoutine(stepper->WaitsOnCountedValues(token));
    harness.Step(2);
    EXPECT_TRUE(stepper->steps.empty());
    stepper->flag = true;
    harness.Step();
    stepper->flag = false;
    harness.Step(3);
    EXPECT_EQ(stepper->steps, (Steps{"until@4", "while@5"})) << "the operation is not done";
    EXPECT_EQ(token.use_count(), 4) << "the parameter and both predicates hold a copy";
    stepper->pending->done = true;
    harness.Step(3);
    EXPECT_EQ(stepper->steps, (Steps{"until@4", "while@5", "operation@8", "plain@10"}));
    // The routine has ended and its frame has released its copies, which leaves the test's own
    // token as the single owner.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(stepper->pending.use_count(), 1);
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(LogLevel::Error);
}

// A routine that stops itself and then awaits a nested routine ends at that wait: the nested
// routine never starts and nothing is logged. Destroying its own object is not stopping: the
// object stays usable, so the nested routine runs until the destruction at the end of the frame.
TEST_F(RoutineTest, ANestedAwaitAfterStoppingItselfStartsNothing) {
    struct Case {
        const char* how;
        void (*stop)(Stepper&);
        bool childStarts = false;
    };
    const Case cases[] = {
        {"deactivates its own object", [](Stepper& s) { s.GetGameObject().SetActive(false); }},
        {"deactivates its parent object",
         [](Stepper& s) { s.GetTransform().Parent()->GetGameObject().SetActive(false); }},
        {"stops itself by its handle", [](Stepper& s) { s.StopRoutine(s.lastHandle); }},
        {"stops all its owner's routines", [](Stepper& s) { s.StopAllRoutines(); }},
        {"destroys its own object", [](Stepper& s) { Destroy(&s.GetGameObject()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* parent = harness.CreateObject("Parent");
        Stepper* s = harness.CreateObject("Stepper")->AddComponent<Stepper>();
        s->GetTransform().SetParent(&parent->GetTransform());
        Steps journal;
        s->journal = &journal;
        harness.Log().Clear();
        const RoutineHandle handle = s->StartRoutine(s->StopsThenAwaits(c.stop));
        s->lastHandle = handle;
        // Frame numbers keep growing from case to case, so the expected records are built relative
        // to the current one.
        const std::string next = std::to_string(Time::FrameCount() + 1);
        harness.Step(3);
        Steps expected{"before@" + next};
        // After Destroy the child gets as far as its first wait; the object then goes at the end
        // of that frame, so neither "child end" nor "after" is recorded.
        if (c.childStarts) {
            expected.push_back("child start@" + next);
        }
        EXPECT_EQ(journal, expected);
        EXPECT_FALSE(harness.GetApp().Routines().IsRunning(handle));
        EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(LogLevel::Error);
        Destroy(parent);
        harness.Step();
    }
    EXPECT_EQ(harness.GetApp().Routines().Count(), 0u);
}

// A routine started on another component belongs to that one: it stops with its owner, not
// with the routine or object that started it.
TEST_F(RoutineTest, ARoutineStartedOnAnotherOwnerFollowsThatOwner) {
    struct Case {
        const char* what;
        bool deactivateStarter;
        bool keepsRunning;
    };
    for (const Case c : {Case{"the starter is deactivated", true, true},
                         Case{"the owner is deactivated", false, false}}) {
        SCOPED_TRACE(c.what);
        Stepper* starter = harness.CreateObject("Starter")->AddComponent<Stepper>();
        Stepper* owner = harness.CreateObject("Owner")->AddComponent<Stepper>();
        starter->StartRoutine([](Stepper* self, Stepper* other) -> Routine {
            self->lastHandle = other->StartRoutine(other->Forever());
            co_await NextFrame();
        }(starter, owner));
        // The starter's own routine finishes in this frame while the owner's Forever goes on, so
        // the deactivation below shows which object the running routine is tied to.
        harness.Step();
        (c.deactivateStarter ? starter : owner)->GetGameObject().SetActive(false);
        harness.Step();
        EXPECT_EQ(harness.GetApp().Routines().IsRunning(starter->lastHandle), c.keepsRunning);
        Destroy(&starter->GetGameObject());
        Destroy(&owner->GetGameObject());
        harness.Step();
    }
    EXPECT_EQ(harness.GetApp().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ADeadHandleInsideARoutineEndsItWithAReadableError) {
    GameObject* gone = harness.CreateObject("Gone");
    Ref<GameObject> target(gone);
    Destroy(gone);
    harness.Step();
    stepper->StartRoutine([](Stepper* self, Ref<GameObject> dead) -> Routine {
        co_await NextFrame();
        // Going through the dead handle ends the routine here, so Mark isn't reached; the error is
        // logged and Step still returns normally.
        dead->SetActive(false);
        self->Mark("never");
    }(stepper, target));
    harness.Step(2);
    EXPECT_TRUE(stepper->steps.empty());
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Error, "The object of type engine::GameObject"))
        << harness.Log().Text(LogLevel::Error);
    EXPECT_EQ(harness.GetApp().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    stepper->GetGameObject().SetActive(false);
    // Calling Forever only creates the coroutine; its body first runs inside StartRoutine. The
    // refusal comes before that, so not even tick@1 is recorded.
    auto handle = stepper->StartRoutine(stepper->Forever());
    EXPECT_FALSE(handle.Valid());
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Error, "inactive"));
    EXPECT_TRUE(stepper->steps.empty());
}

} // namespace
} // namespace engine::test
