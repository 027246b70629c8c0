/*
 * Pins down the order and timing of component hooks as objects are created, switched on and off,
 * copied and destroyed. A table of cases arranges a situation, acts on it and compares the shared
 * journal with an exact sequence. The tests after it cover what a sequence cannot show: references
 * to destroyed objects, frame counts, logged errors, long chains of destruction and lookups. A
 * harness step runs one frame, and queued destruction happens within it, so a test must step
 * before it expects an object to be gone.
 */
#include "HookRecorder.h"

#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is static, so without this a test would start with the lines left by the one
    // before it.
    void SetUp() override { HookRecorder::Journal().clear(); }
    // Returns the lines so far and empties the journal, so two calls split the record into what
    // came before and what came after.
    Journal Take() {
        Journal j = HookRecorder::Journal();
        HookRecorder::Journal().clear();
        return j;
    }
    engine::testing::Harness harness;
};

struct HookCase {
    const char* name;
    // Builds the situation and returns nothing; the journal is cleared before `act`.
    std::function<void(engine::testing::Harness&, GameObject*& a, GameObject*& b)> arrange;
    // Receives the pointers that arrange stored. A case that sets up only one object leaves b null
    // and must not use it here.
    std::function<void(engine::testing::Harness&, GameObject* a, GameObject* b)> act;
    Journal expected;
};

void PrintTo(const HookCase& c, std::ostream* os) {
    *os << c.name;
}

// The base fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class HookOrderTest : public LifecycleTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookOrderTest, RunsHooksInContractOrder) {
    const HookCase& c = GetParam();
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    c.arrange(harness, a, b);
    // Throws away the hooks caused by the setup, so the expected list holds only what the action
    // triggers.
    Take();
    c.act(harness, a, b);
    EXPECT_EQ(Take(), c.expected) << c.name;
    // An exception in a hook is logged rather than passed on, so a matching journal alone would
    // not show that a hook had failed.
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(LogLevel::Error);
}

void ParentWithChild(engine::testing::Harness& h, GameObject*& a, GameObject*& b) {
    a = h.CreateObject("A");
    a->AddComponent<HookRecorder>();
    b = h.CreateObject("B", &a->GetTransform());
    b->AddComponent<HookRecorder>();
    // Runs the first frame during the setup, so OnStarted is already over and does not appear in
    // the expected lists of the cases that use this.
    h.Step();
}

// The lambdas are generic, which makes the type of a and b dependent; that is why member template
// calls on them need the word "template". Frame hooks do not appear in the expected lists because
// no case sets recordFrames.
INSTANTIATE_TEST_SUITE_P(
    Table, HookOrderTest,
    ::testing::Values(HookCase{
                          "add to an active object runs created and enabled at once",
                          [](auto& h, auto*& a, auto*) { a = h.CreateObject("A"); },
                          [](auto&, auto* a, auto*) { a->template AddComponent<HookRecorder>(); },
                          {"A.OnCreated", "A.OnEnabled"}},
                      HookCase{"first frame starts before anything else",
                               [](auto& h, auto*& a, auto*) {
                                   a = h.CreateObject("A");
                                   // The object is active, so OnCreated and OnEnabled run here and
                                   // are discarded with the setup. That leaves OnStarted for the
                                   // step.
                                   a->template AddComponent<HookRecorder>();
                               },
                               [](auto& h, auto*, auto*) { h.Step(); },
                               {"A.OnStarted"}},
                      HookCase{"add to an inactive object waits for activation",
                               [](auto& h, auto*& a, auto*) {
                                   a = h.CreateObject("A");
                                   // Switched off before the recorder is added; the other way
                                   // round, OnCreated and OnEnabled would run during the setup.
                                   a->SetActive(false);
                                   a->template AddComponent<HookRecorder>();
                               },
                               [](auto&, auto* a, auto*) { a->SetActive(true); },
                               {"A.OnCreated", "A.OnEnabled"}},
                      HookCase{"deactivating a parent disables the child too",
                               ParentWithChild,
                               [](auto&, auto* a, auto*) { a->SetActive(false); },
                               {"A.OnDisabled", "B.OnDisabled"}},
                      HookCase{"reactivating enables parent then child and does not create again",
                               [](auto& h, auto*& a, auto*& b) {
                                   ParentWithChild(h, a, b);
                                   // The recorders have been created and started by now, so the
                                   // next activation may bring only OnEnabled.
                                   a->SetActive(false);
                               },
                               [](auto&, auto* a, auto*) { a->SetActive(true); },
                               {"A.OnEnabled", "B.OnEnabled"}},
                      HookCase{"an inactive child stays out of its parent's activation",
                               [](auto& h, auto*& a, auto*& b) {
                                   ParentWithChild(h, a, b);
                                   // The child is switched off by its own flag before the parent
                                   // is. Reactivating the parent does not change that flag, so B
                                   // stays inactive and adds no line.
                                   b->SetActive(false);
                                   a->SetActive(false);
                               },
                               [](auto&, auto* a, auto*) { a->SetActive(true); },
                               {"A.OnEnabled"}},
                      HookCase{"destroy is deferred to the end of the frame, children first",
                               ParentWithChild,
                               [](auto& h, auto* a, auto*) {
                                   Destroy(a);
                                   // A marker among the hook lines: it comes before any
                                   // OnDisabled, which shows that Destroy returned without running
                                   // a hook.
                                   HookRecorder::Journal().push_back("after Destroy");
                                   h.Step();
                               },
                               {"after Destroy", "B.OnDisabled", "B.OnDestroyed", "A.OnDisabled",
                                "A.OnDestroyed"}},
                      HookCase{"an object that was never active is destroyed without hooks",
                               [](auto& h, auto*& a, auto*) {
                                   a = h.CreateObject("A");
                                   a->SetActive(false);
                                   a->template AddComponent<HookRecorder>();
                               },
                               [](auto& h, auto* a, auto*) {
                                   // The recorder never got OnCreated, so it gets neither
                                   // OnDisabled nor OnDestroyed, and the journal stays empty.
                                   Destroy(a);
                                   h.Step();
                               },
                               {}},
                      HookCase{"disabling a component runs only its own hook",
                               ParentWithChild,
                               [](auto&, auto* a, auto*) {
                                   // Only the component is switched off. The object stays active,
                                   // so the child's recorder is not affected.
                                   a->template GetComponent<HookRecorder>()->SetEnabled(false);
                               },
                               {"A.OnDisabled"}},
                      HookCase{"instantiate runs created and enabled for the copy before returning",
                               [](auto& h, auto*& a, auto*) {
                                   a = h.CreateObject("A");
                                   a->template AddComponent<HookRecorder>();
                               },
                               [](auto&, auto* a, auto*) {
                                   Instantiate(*a);
                                   // Marks the return of Instantiate; the copy's two hooks must
                                   // stand before it.
                                   HookRecorder::Journal().push_back("returned");
                               },
                               {"A(Clone).OnCreated", "A(Clone).OnEnabled", "returned"}},
                      HookCase{"a destroy-pending child moved to another parent stays usable",
                               [](auto& h, auto*& a, auto*& b) {
                                   ParentWithChild(h, a, b);
                                   Destroy(b);
                               },
                               [](auto& h, auto*, auto* b) {
                                   // Taking B out of its parent neither cancels the pending
                                   // destruction nor brings it forward: B is still active
                                   // afterwards and goes in the next step, while A adds no line.
                                   b->GetTransform().SetParent(nullptr);
                                   HookRecorder::Journal().push_back(
                                       b->ActiveInHierarchy() ? "still active" : "inactive");
                                   h.Step();
                               },
                               {"still active", "B.OnDisabled", "B.OnDestroyed"}},
                      HookCase{"a destroy-pending child follows its parent's flag until step 7",
                               [](auto& h, auto*& a, auto*& b) {
                                   ParentWithChild(h, a, b);
                                   Destroy(b);
                               },
                               [](auto& h, auto* a, auto* b) {
                                   // Off and on again while B waits for destruction. B still
                                   // follows its parent both times, which gives four lines, and
                                   // the step then disables and destroys B alone.
                                   a->SetActive(false);
                                   a->SetActive(true);
                                   HookRecorder::Journal().push_back(
                                       b->ActiveInHierarchy() ? "still active" : "inactive");
                                   h.Step();
                               },
                               {"A.OnDisabled", "B.OnDisabled", "A.OnEnabled", "B.OnEnabled",
                                "still active", "B.OnDisabled", "B.OnDestroyed"}},
                      HookCase{"Instantiate inside OnEnabled: the copy is live before it returns",
                               [](auto& h, auto*& a, auto*) {
                                   a = h.CreateObject("A");
                                   // On an active object AddComponent would run OnEnabled before
                                   // the action could be assigned. Inactive, the object holds its
                                   // hooks back until the case activates it. The other cases that
                                   // plant an action in OnCreated or OnEnabled rely on the same
                                   // order.
                                   a->SetActive(false);
                                   a->template AddComponent<HookRecorder>()->inOnEnabled =
                                       [](HookRecorder& self) {
                                           GameObject* proto = GameObject::Create("P");
                                           // The prototype is active, so its own two hooks run
                                           // here, nested inside A's OnEnabled and before the
                                           // "made" marker.
                                           proto->AddComponent<HookRecorder>();
                                           HookRecorder::Journal().push_back("made");
                                           Instantiate(*proto);
                                           HookRecorder::Journal().push_back("copied");
                                           (void)self;
                                       };
                               },
                               [](auto&, auto* a, auto*) { a->SetActive(true); },
                               {"A.OnCreated", "A.OnEnabled", "P.OnCreated", "P.OnEnabled", "made",
                                "P(Clone).OnCreated", "P(Clone).OnEnabled", "copied"}},
                      HookCase{"AddComponent inside OnCreated runs the new one's hooks at once",
                               [](auto& h, auto*& a, auto*) {
                                   a = h.CreateObject("A");
                                   a->SetActive(false);
                                   a->template AddComponent<HookRecorder>()->inOnCreated =
                                       [](HookRecorder& self) {
                                           self.inOnCreated = nullptr;
                                           // Both recorders sit on A, so their lines look the
                                           // same. The expected order shows both created before
                                           // either is enabled. The new recorder has no action of
                                           // its own, so the chain ends with it.
                                           self.GetGameObject().AddComponent<HookRecorder>();
                                       };
                               },
                               [](auto&, auto* a, auto*) { a->SetActive(true); },
                               {"A.OnCreated", "A.OnCreated", "A.OnEnabled", "A.OnEnabled"}},
                      HookCase{"Destroy inside OnEnabled is still deferred",
                               [](auto& h, auto*& a, auto*) {
                                   a = h.CreateObject("A");
                                   a->SetActive(false);
                                   a->template AddComponent<HookRecorder>()->inOnEnabled =
                                       [](HookRecorder& self) {
                                           // The object is queued while it is still being
                                           // activated. It lives on into the next frame and even
                                           // gets OnStarted there before it is disabled and
                                           // destroyed.
                                           Destroy(&self.GetGameObject());
                                           HookRecorder::Journal().push_back("queued");
                                       };
                               },
                               [](auto& h, auto* a, auto*) {
                                   a->SetActive(true);
                                   h.Step();
                               },
                               {"A.OnCreated", "A.OnEnabled", "queued", "A.OnStarted",
                                "A.OnDisabled", "A.OnDestroyed"}},
                      HookCase{"SetActive(false) inside OnEnabled disables it again at once",
                               [](auto& h, auto*& a, auto*) {
                                   a = h.CreateObject("A");
                                   a->SetActive(false);
                                   a->template AddComponent<HookRecorder>()->inOnEnabled =
                                       [](HookRecorder& self) {
                                           self.inOnEnabled = nullptr;
                                           // Switches the object off in the middle of its own
                                           // activation. OnDisabled follows at once, and the later
                                           // step adds no OnStarted because the object is no
                                           // longer active.
                                           self.GetGameObject().SetActive(false);
                                       };
                               },
                               [](auto& h, auto* a, auto*) {
                                   a->SetActive(true);
                                   h.Step();
                               },
                               {"A.OnCreated", "A.OnEnabled", "A.OnDisabled"}},
                      HookCase{"pause reaches enabled components",
                               ParentWithChild,
                               [](auto& h, auto*, auto* b) {
                                   // B is switched off first, so the pause must reach A only; B's
                                   // single line comes from the switching off.
                                   b->SetActive(false);
                                   h.GetApp().SetPaused(true);
                               },
                               {"B.OnDisabled", "A.OnAppPause(true)"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(LifecycleTest, RefStaysValidUntilDeferredDestroyRuns) {
    GameObject* object = harness.CreateObject("Target");
    auto* recorder = object->AddComponent<HookRecorder>();
    Ref<GameObject> objectRef(object);
    Ref<HookRecorder> componentRef(recorder);
    Destroy(object);
    // Destroy only queues the object, so both references still hold and can be followed until the
    // step.
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(componentRef);
    EXPECT_EQ(componentRef->GetGameObject().Name(), "Target");
    harness.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    // A dead reference can be asked in two ways: Get() answers null, while the arrow operator
    // throws, so code that follows it without a check cannot touch a destroyed component.
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_THROW(componentRef->value = 1, MissingReferenceError);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject* object = harness.CreateObject("Holder");
    // Held through a Ref because the component is about to be destroyed, and a raw pointer could
    // not tell that it is gone.
    Ref<HookRecorder> component(object->AddComponent<HookRecorder>());
    harness.Step();
    Destroy(component.Get());
    harness.Step();
    EXPECT_FALSE(component);
    EXPECT_EQ(object->GetComponent<HookRecorder>(), nullptr);
    // The recorder was the only component added here, so the one that remains came with the object
    // itself.
    EXPECT_EQ(object->ComponentCount(), 1u);
}

TEST_F(LifecycleTest, FrameHooksRunOnlyForActiveEnabledComponents) {
    GameObject* object = harness.CreateObject("Counter");
    auto* recorder = object->AddComponent<HookRecorder>();
    harness.Step(3);
    EXPECT_EQ(recorder->frames, 3);
    recorder->SetEnabled(false);
    harness.Step(2);
    EXPECT_EQ(recorder->frames, 3);
    // The component is enabled again before the object is switched off, so only the object's flag
    // can hold the count at 3 in the next two frames.
    recorder->SetEnabled(true);
    object->SetActive(false);
    harness.Step(2);
    EXPECT_EQ(recorder->frames, 3);
    object->SetActive(true);
    harness.Step();
    // One more frame after reactivation gives 3 + 1 = 4; the four frames spent disabled or
    // inactive are not made up for.
    EXPECT_EQ(recorder->frames, 4);
}

// Components that count the frame hooks they receive, in the shapes component classes take.
struct Counts {
    // The order matters: the expected rows below fill these by position as frame, late, fixed,
    // render.
    int frame = 0, late = 0, fixed = 0, render = 0;
};
class LateOnly : public Component {
    ENGINE_OBJECT(LateOnly, Component, "engine::test::LateOnly")
public:
    void OnLateFrame() override { ++counts.late; }
    Counts counts;
};
// Inherits its base's override and declares itself.
class LateChild : public LateOnly {
    ENGINE_OBJECT(LateChild, LateOnly, "engine::test::LateChild")
};
// Overrides a hook without a class declaration of its own: it answers its base's type.
class UndeclaredFrame : public LateOnly {
public:
    void OnFrame() override { ++counts.frame; }
};
// Covers two hooks in one class, one called at the fixed rate and one once per frame.
class RenderAndFixed : public Component {
    ENGINE_OBJECT(RenderAndFixed, Component, "engine::test::RenderAndFixed")
public:
    void OnFixedStep() override { ++counts.fixed; }
    void OnBeforeRender() override { ++counts.render; }
    Counts counts;
};

TEST_F(LifecycleTest, EachFrameHookReachesTheClassesThatOverrideIt) {
    harness.Step(); // a fixed step or more per frame from here on
    GameObject* object = harness.CreateObject("Hooks");
    auto* late = object->AddComponent<LateOnly>();
    auto* child = object->AddComponent<LateChild>();
    auto* undeclared = object->AddComponent<UndeclaredFrame>();
    auto* both = object->AddComponent<RenderAndFixed>();
    harness.Step(4);
    struct Row {
        const char* name;
        // Refers to the live counters of the component, so the rows must be used while the
        // components still exist.
        const Counts& counts;
        Counts expected;
    };
    // Four frames were stepped, so each overridden per-frame hook must stand at 4 and the others
    // at 0. The number of fixed steps depends on their own rate, so that row compares the count
    // with itself and the check after the loop requires it to be above zero.
    const Row rows[] = {
        {"late only", late->counts, {0, 4, 0, 0}},
        {"inherited override", child->counts, {0, 4, 0, 0}},
        {"override without a declaration", undeclared->counts, {4, 4, 0, 0}},
        {"render and fixed", both->counts, {0, 0, both->counts.fixed, 4}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.counts.frame, row.expected.frame) << row.name;
        EXPECT_EQ(row.counts.late, row.expected.late) << row.name;
        EXPECT_EQ(row.counts.fixed, row.expected.fixed) << row.name;
        EXPECT_EQ(row.counts.render, row.expected.render) << row.name;
    }
    EXPECT_GT(both->counts.fixed, 0) << "fixed steps at their own rate";
    // Disabled, then enabled again after another component left the lists: each is called once.
    late->SetEnabled(false);
    // The child takes OnLateFrame as well, so its removal changes the set of receivers while the
    // first component is disabled. The pointer must not be used after the next step.
    Destroy(child);
    harness.Step();
    late->SetEnabled(true);
    harness.Step(2);
    // The late count is 4 from before, none for the frame spent disabled, and 2 after enabling: 6.
    // The undeclared one ran throughout: 4 + 1 + 2 = 7.
    EXPECT_EQ(late->counts.late, 6);
    EXPECT_EQ(undeclared->counts.frame, 7);
}

TEST_F(LifecycleTest, ADeadHandleThrowsAReadableErrorThatTheLoopLogs) {
    GameObject* object = harness.CreateObject("Reader");
    auto* reader = object->AddComponent<HookRecorder>();
    GameObject* gone = harness.CreateObject("Gone");
    reader->target = Ref<GameObject>(gone);
    Destroy(gone);
    harness.Step();
    // Following the dead target throws inside OnDisabled. The action is planted only after the
    // target is gone, and the call below sets it off.
    reader->inOnDisabled = [](HookRecorder& self) { self.target->SetActive(true); };
    // Runs OnDisabled directly. The exception does not reach the test; it ends up in the log with
    // its type, the component's class and the hook.
    reader->SetEnabled(false);
    EXPECT_TRUE(harness.Log().Contains(
        LogLevel::Error, "engine::MissingReferenceError in engine::test::HookRecorder.OnDisabled"))
        << harness.Log().Text(LogLevel::Error);
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Error, "The object of type engine::GameObject"));
}

TEST_F(LifecycleTest, ADestroyChainLongerThanTheBoundIsLoggedAndFinishedNextFrame) {
    // Each destroyed object destroys the next one from OnDestroyed; a frame runs destruction
    // twice (before and after scene loads), 64 rounds each.
    std::vector<GameObject*> chain;
    // The length is chosen against the bound: two runs of 64 rounds destroy at most 128 links in a
    // frame, one per round, so 150 links need a second frame for the remaining 22.
    for (int i = 0; i < 150; ++i) {
        chain.push_back(harness.CreateObject("Link " + std::to_string(i)));
    }
    // Stops one short, because the last link has no successor to destroy.
    for (int i = 0; i + 1 < 150; ++i) {
        GameObject* next = chain[static_cast<std::size_t>(i) + 1];
        chain[static_cast<std::size_t>(i)]->AddComponent<HookRecorder>()->inOnDestroyed =
            [next](HookRecorder&) { Destroy(next); };
    }
    // Watches the far end of the chain: still alive after the first step, gone after the second.
    Ref<GameObject> last(chain.back());
    Destroy(chain.front());
    harness.Step();
    EXPECT_TRUE(last);
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Warning, "kept destroying more for 64 rounds"));
    harness.Step();
    EXPECT_FALSE(last);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    GameObject* object = harness.CreateObject("Bad");
    // The throwing component is created first and the counting one second, so a frame cut short by
    // the exception would show up as missing counts.
    object->AddComponent<Thrower>();
    auto* recorder = harness.CreateObject("Good")->AddComponent<HookRecorder>();
    harness.Step(2);
    EXPECT_EQ(recorder->frames, 2);
    // One error per frame over two frames: the component that threw is not switched off and is
    // called again in the next frame.
    EXPECT_EQ(harness.Log().Count(LogLevel::Error, "engine::test::Thrower.OnFrame"), 2u);
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Error, "boom"));
}

TEST_F(LifecycleTest, LookupsByClassInChildrenAndParents) {
    GameObject* root = harness.CreateObject("Root");
    GameObject* child = harness.CreateObject("Child", &root->GetTransform());
    GameObject* grandchild = harness.CreateObject("Grandchild", &child->GetTransform());
    auto* deep = grandchild->AddComponent<HookRecorder>();
    auto* top = root->AddComponent<HookRecorder>();
    // The search starts with the object itself, so the root finds its own recorder before the one
    // deeper down. The upward search below does the same with the grandchild.
    EXPECT_EQ(root->GetComponentInChildren<HookRecorder>(), top);
    EXPECT_EQ(child->GetComponentInChildren<HookRecorder>(), deep);
    EXPECT_EQ(grandchild->GetComponentInParent<HookRecorder>(), deep);
    EXPECT_EQ(child->GetComponentInParent<HookRecorder>(), top);
    EXPECT_EQ(root->GetComponentsInChildren<HookRecorder>().size(), 2u);

    // Switching off the middle object also makes the grandchild inactive in the hierarchy,
    // although its own flag is untouched. Its recorder drops out of both kinds of search unless
    // true is passed to include inactive objects.
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<HookRecorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<HookRecorder>(true).size(), 2u);
    EXPECT_EQ(FindObjectsOfType<HookRecorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<HookRecorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, QuitReachesComponentsOnce) {
    harness.CreateObject("Q")->AddComponent<HookRecorder>();
    harness.Step();
    // Drops the creation and start lines, so only what follows the quit request is compared.
    Take();
    harness.GetApp().Quit();
    harness.Step();
    // A second frame after the quit request shows that the hook is not repeated.
    harness.Step();
    EXPECT_EQ(Take(), (Journal{"Q.OnAppQuit"}));
}

} // namespace
} // namespace engine::test
