/*
 * Drives an Animator with a small state machine loaded from JSON and watches the state name, the
 * normalised time, the object's position and the recorded events. Most tests share one controller:
 * they set parameters, step frames of 0.125 s and check which transition was taken. Others call
 * Advance directly to cover long steps, or switch the component or its object off and on to see
 * what survives. Separate tables cover number conditions and refused controller documents, and the
 * last test uses its own harness for exit times inside a loop.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/Destroy.h"
#include "engine/core/Document.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestKit.h"

#include <gtest/gtest.h>

namespace engine::animtest {
namespace {

// Frames are 0.125 s. "Idle" loops a one-second clip with events at 0, 0.5 and 1; "Jump" plays
// half a second once and returns at its end; "Happy" has no clip; "Counting" is reached from
// any state when Count is 0.
constexpr const char* kIdleClip = R"({
  "loop": true, "length": 1,
  "curves": [ { "property": "localPosition.x", "keys": [[0, 0], [1, 8]] } ],
  "events": [ { "time": 0, "method": "Ping" },
              { "time": 0.5, "method": "Label", "argument": "half" },
              { "time": 1, "method": "Label", "argument": "end" } ]
})";
// Has no length, so its last key makes it half a second long. It moves y where the idle clip moves
// x, so a position shows which state wrote it.
constexpr const char* kJumpClip = R"({
  "curves": [ { "property": "localPosition.y", "keys": [[0, 0], [0.5, 4]] } ]
})";
// Counting stands first in the list while defaultState names Idle, so starting in Idle shows that
// the entry is honoured. Count defaults to 3 to keep the any-state transition quiet until a test
// sets 0. A condition on a trigger or a bool may leave out its mode; exitTime is a fraction of the
// clip, so 1 is its end.
constexpr const char* kController = R"({
  "parameters": [
    { "name": "Jump", "type": "trigger" },
    { "name": "Happy", "type": "bool" },
    { "name": "Count", "type": "int", "default": 3 },
    { "name": "Speed", "type": "float", "default": 0.5 }
  ],
  "defaultState": "Idle",
  "states": [
    { "name": "Counting" },
    { "name": "Idle", "clip": "anims/idle.clip.json",
      "transitions": [ { "to": "Jump", "conditions": [ { "parameter": "Jump" } ] },
                       { "to": "Happy", "conditions": [ { "parameter": "Happy" } ] },
                       { "to": "Happy", "conditions": [ { "parameter": "Speed", "mode": "greater", "value": 2 } ] } ] },
    { "name": "Jump", "clip": "anims/jump.clip.json",
      "transitions": [ { "to": "Idle", "exitTime": 1 } ] },
    { "name": "Happy",
      "transitions": [ { "to": "Idle", "conditions": [ { "parameter": "Happy", "mode": "false" } ] } ] }
  ],
  "anyStateTransitions": [
    { "to": "Counting", "conditions": [ { "parameter": "Count", "mode": "equals", "value": 0 } ] }
  ]
})";

// Every test starts with a hero already in Idle at time 0, since SetController enters the default
// state without waiting for a frame. The probe sits on the same object as the animator, which is
// where events are delivered.
class AnimatorTest : public AnimFixture {
protected:
    void SetUp() override {
        source.Add("anims/idle.clip.json", kIdleClip);
        source.Add("anims/jump.clip.json", kJumpClip);
        source.Add("anims/hero.controller.json", kController);
        std::string error;
        // The controller names its clips by path, and they are looked up in the same source, so
        // all three documents have to be added before this call.
        controller = Assets::Load<AnimatorController>(source, "anims/hero.controller.json", &error);
        ASSERT_TRUE(controller) << error;
        hero = Create("Hero");
        probe = hero->AddComponent<EventProbe>();
        animator = hero->AddComponent<Animator>();
        animator->SetController(controller);
    }

    MemorySource source;
    std::shared_ptr<AnimatorController> controller;
    GameObject* hero = nullptr;
    EventProbe* probe = nullptr;
    Animator* animator = nullptr;
};

// The first checks run before any frame. Two frames then make 0.25 s, a quarter of the idle clip,
// and x = 8 * 0.25 = 2.
TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaults) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    EXPECT_FALSE(animator->GetBool("Happy"));
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    Step(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(hero->GetTransform().LocalPosition().x, 2.0f);
}

// The frame that takes the transition uses up the trigger and shows Jump at time 0. Two more
// frames reach 0.25 s of 0.5, so y = 2; the third is at 0.375 s, still inside; the fourth meets
// the exit time and enters Idle at 0.
TEST_F(AnimatorTest, TriggerFiresOnceAndIsConsumed) {
    Step(1);
    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    Step(1);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    EXPECT_FLOAT_EQ(hero->GetTransform().LocalPosition().y, 0.0f); // first pose on the same frame
    Step(2);
    EXPECT_FLOAT_EQ(hero->GetTransform().LocalPosition().y, 2.0f);
    Step(1);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    Step(1); // the clip's end: the exit-time transition leads back
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.0f);
    // A full idle loop gives a leftover trigger time to fire again.
    Step(8);
    EXPECT_EQ(animator->CurrentStateName(), "Idle"); // no second jump
}

// Happy has no transition that tests Jump, so the trigger stays set for as long as that state
// lasts.
TEST_F(AnimatorTest, TriggerSetWhereNothingTestsItWaitsUntilReset) {
    animator->SetBool("Happy", true);
    Step(1);
    ASSERT_EQ(animator->CurrentStateName(), "Happy");
    animator->SetTrigger("Jump");
    Step(3);
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    // Must come before the return to Idle, whose transition would otherwise take the waiting
    // trigger and jump.
    animator->ResetTrigger("Jump");
    animator->SetBool("Happy", false);
    Step(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Step(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// Calls SetTrigger by name through the type information, the way data would. The declared kind is
// String, so the argument carries the trigger's name.
TEST_F(AnimatorTest, SetTriggerIsARegisteredMethodForData) {
    const TypeInfo* owner = nullptr;
    const MethodInfo* method = Animator::StaticType().FindMethod("SetTrigger", &owner);
    ASSERT_TRUE(method);
    EXPECT_EQ(method->argKind, MethodArgKind::String);
    MethodArg arg;
    arg.value = std::string("Jump");
    method->invoke(owner->fromObject(animator), arg);
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
}

struct ConditionCase {
    const char* name;
    int count;
    float speed;
    const char* state;
};

// Adds parameters to the existing fixture, so each row runs with a fresh hero and controller.
class AnimatorConditionTest : public AnimatorTest,
                              public ::testing::WithParamInterface<ConditionCase> {};

// Sets both numbers before the step, because setting a parameter does not change the state by
// itself; conditions are tested when a frame advances.
TEST_P(AnimatorConditionTest, NumberConditionsChooseTheState) {
    animator->SetInteger("Count", GetParam().count);
    animator->SetFloat("Speed", GetParam().speed);
    Step(1);
    EXPECT_EQ(animator->CurrentStateName(), GetParam().state);
}

// "greater" is strict, so a speed of exactly 2 stays in Idle. AnyStateWins satisfies both the
// any-state condition and Idle's own speed condition, and the any-state one is taken. IntOther
// shows that "equals" 0 does not accept values below it.
INSTANTIATE_TEST_SUITE_P(Conditions, AnimatorConditionTest,
                         ::testing::Values(ConditionCase{"Nothing", 3, 0.5f, "Idle"},
                                           ConditionCase{"FloatAtThreshold", 3, 2.0f, "Idle"},
                                           ConditionCase{"FloatAbove", 3, 2.5f, "Happy"},
                                           ConditionCase{"IntEquals", 0, 0.5f, "Counting"},
                                           ConditionCase{"AnyStateWins", 0, 9.0f, "Counting"},
                                           ConditionCase{"IntOther", -1, 0.5f, "Idle"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Count stays 0, so the condition is true on every later frame. If it could enter the current
// state again, the time would be back at 0 instead of at three frames, 0.375.
TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnState) {
    animator->SetInteger("Count", 0);
    Step(1);
    ASSERT_EQ(animator->CurrentStateName(), "Counting");
    Step(3);
    EXPECT_EQ(animator->CurrentStateName(), "Counting");
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.375f); // one second for an empty state
}

// The event at time 0 arrives with the first frame, so offsets count from there. The half-second
// event comes on the fourth frame, offset 3, and the end on the eighth, offset 7. The start of the
// next loop is crossed on that same frame, so "end" and then Ping share it.
TEST_F(AnimatorTest, EventsArriveAtTheirTimesOncePerLoop) {
    Step(24); // three loops of the one-second idle clip
    std::vector<std::pair<std::string, std::uint64_t>> seen;
    // Offsets are used because the harness's own frame numbers need not start at a known value.
    // The empty check avoids calling front() on an empty vector; the comparison below then fails
    // cleanly.
    const std::uint64_t first = probe->calls.empty() ? 0 : probe->calls.front().frame;
    for (const auto& call : probe->calls) {
        seen.emplace_back(call.what, call.frame - first);
    }
    const std::vector<std::pair<std::string, std::uint64_t>> expected = {
        {"Ping", 0},        {"Label half", 3}, {"Label end", 7}, {"Ping", 7},
        {"Label half", 11}, {"Label end", 15}, {"Ping", 15},     {"Label half", 19},
        {"Label end", 23},  {"Ping", 23}};
    EXPECT_EQ(seen, expected);
}

// One step of 2.75 s passes the start at 0, 1 and 2, the half at 0.5, 1.5 and 2.5, and the end at
// 1 and 2. The next 0.25 s lands exactly on 3, which adds one end and one start. Quarters are
// exact in binary, so no rounding blurs these borders.
TEST_F(AnimatorTest, LongStepDeliversEachLoopsEventsOnce) {
    animator->Advance(2.75f);
    EXPECT_EQ(probe->CountOf("Ping"), 3u);
    EXPECT_EQ(probe->CountOf("Label half"), 3u);
    EXPECT_EQ(probe->CountOf("Label end"), 2u);
    animator->Advance(0.25f);
    EXPECT_EQ(probe->CountOf("Label end"), 3u);
    EXPECT_EQ(probe->CountOf("Ping"), 4u);
}

// The first frame already passes the event at time 0, and the probe waiting for destruction no
// longer receives it, so Ping's warning falls before the log is cleared. The next 24 frames pass
// six Label events, and a single warning covers them all.
TEST_F(AnimatorTest, EventWithoutReceiverIsReportedOnce) {
    hero->AddComponent<Swatch>(); // not a receiver
    Destroy(probe);
    Step(1);
    harness.Log().Clear();
    Step(24);
    EXPECT_EQ(harness.Log().Count(LogLevel::Warning, "'Ping'"), 0u)
        << "reported before the probe left";
    EXPECT_EQ(harness.Log().Count(LogLevel::Warning, "'Label'"), 1u)
        << harness.Log().Text(LogLevel::Warning);
}

// viaObject chooses between deactivating the whole object and disabling the component alone.
struct ReenableCase {
    const char* name;
    bool viaObject;
    bool keepState;
};

class AnimatorReenableTest : public AnimatorTest,
                             public ::testing::WithParamInterface<ReenableCase> {};

// Every parameter is first moved away from its default, so a reset can be told from a value that
// was kept. The checks follow the re-enabling with no frame between, so the reset must be complete
// by then.
TEST_P(AnimatorReenableTest, ParametersResetUnlessTheStateIsKept) {
    animator->SetKeepStateOnDisable(GetParam().keepState);
    animator->SetBool("Happy", true);
    animator->SetInteger("Count", 7);
    animator->SetFloat("Speed", 1.5f);
    Step(1);
    ASSERT_EQ(animator->CurrentStateName(), "Happy");
    // Set while in Happy, where nothing tests it, so it is still waiting when the animator is
    // switched off.
    animator->SetTrigger("Jump");
    if (GetParam().viaObject) {
        hero->SetActive(false);
        Step(2);
        hero->SetActive(true);
    } else {
        animator->SetEnabled(false);
        Step(2);
        animator->SetEnabled(true);
    }
    // Keeping the state keeps the pending trigger too; resetting returns to Idle at time 0 with
    // the controller's defaults, such as Count = 3.
    if (GetParam().keepState) {
        EXPECT_TRUE(animator->GetBool("Happy"));
        EXPECT_EQ(animator->GetInteger("Count"), 7);
        EXPECT_TRUE(animator->IsTriggerSet("Jump"));
        EXPECT_EQ(animator->CurrentStateName(), "Happy");
    } else {
        EXPECT_FALSE(animator->GetBool("Happy"));
        EXPECT_EQ(animator->GetInteger("Count"), 3);
        EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
        EXPECT_FALSE(animator->IsTriggerSet("Jump"));
        EXPECT_EQ(animator->CurrentStateName(), "Idle");
        EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.0f);
    }
}

// Crosses both ways of switching off with both settings of the flag, as the outcome must depend on
// the flag alone.
INSTANTIATE_TEST_SUITE_P(Reenable, AnimatorReenableTest,
                         ::testing::Values(ReenableCase{"ObjectReactivated", true, false},
                                           ReenableCase{"ComponentReenabled", false, false},
                                           ReenableCase{"ObjectKeepsState", true, true},
                                           ReenableCase{"ComponentKeepsState", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stops at 0.25 s. Three more frames would reach 0.625 s, moving x and passing the event at 0.5,
// so both a drifting pose and a stray event would be noticed.
TEST_F(AnimatorTest, DisabledAnimatorDoesNotMove) {
    Step(2);
    animator->SetEnabled(false);
    const float x = hero->GetTransform().LocalPosition().x;
    Step(3);
    EXPECT_FLOAT_EQ(hero->GetTransform().LocalPosition().x, x);
    EXPECT_TRUE(probe->CountOf("Label half") == 0u);
}

// Half of the 0.5 s clip is 0.25 s; one frame adds 0.125 s, which makes 0.375 s, or 0.75 of the
// clip, and y = 3. An unknown state returns false, warns and leaves the current state running.
TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    EXPECT_TRUE(animator->Play("Jump", 0.5f));
    Step(1);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.75f);
    EXPECT_FLOAT_EQ(hero->GetTransform().LocalPosition().y, 3.0f);
    harness.Log().Clear();
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Warning, "no state 'Fly'"));
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
}

// Each setter checks both the name and the type of its parameter. An int is not converted from a
// float call, and an unknown name does not create a parameter; each of the three calls costs one
// warning.
TEST_F(AnimatorTest, WrongParameterNamesAndTypesWarnAndChangeNothing) {
    harness.Log().Clear();
    animator->SetBool("Jump", true);   // a trigger
    animator->SetFloat("Count", 2.0f); // an int
    animator->SetTrigger("Nope");
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    EXPECT_FALSE(animator->HasParameter("Nope"));
    EXPECT_TRUE(animator->HasParameter("Count"));
    EXPECT_EQ(harness.Log().Count(LogLevel::Warning), 3u) << harness.Log().Text(LogLevel::Warning);
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Warning, "'Jump' is a trigger, not a bool"));
}

// At double speed two frames count as 0.5 s. A speed of 0 freezes the time where it is instead of
// rewinding it.
TEST_F(AnimatorTest, SpeedScalesTheStateTime) {
    animator->SetSpeed(2.0f);
    Step(2);
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.5f);
    animator->SetSpeed(0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.5f);
}

// With the time scale at 0 the harness still steps frames, but scaled time does not move. After
// the switch to unscaled time, the same two frames count in full.
TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTimeIsStopped) {
    Time::SetTimeScale(0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.0f);
    animator->SetUnscaledTime(true);
    Step(2);
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.25f);
    // The scale is set through a static function and not on the harness, so it is put back before
    // the test ends.
    Time::SetTimeScale(1.0f);
}

// Both events lie at 0.25 s and are delivered in document order, so HideSelf switches the object
// off while Ping is still due in the same step. Ping must be dropped. Reactivating then starts the
// state over at 0, because keeping the state was not asked for.
TEST_F(AnimatorTest, EventThatDeactivatesTheObjectStopsTheStep) {
    source.Add("anims/hide.clip.json", R"({ "length": 1, "events": [
        { "time": 0.25, "method": "HideSelf" }, { "time": 0.25, "method": "Ping" } ] })");
    // Names no default state, so the first one listed is entered.
    source.Add("anims/hide.controller.json",
               R"({ "states": [ { "name": "Show", "clip": "anims/hide.clip.json" } ] })");
    auto hide = Assets::Load<AnimatorController>(source, "anims/hide.controller.json");
    ASSERT_TRUE(hide);
    animator->SetController(hide);
    Step(3);
    EXPECT_FALSE(hero->ActiveSelf());
    EXPECT_EQ(probe->CountOf("HideSelf"), 1u);
    EXPECT_EQ(probe->CountOf("Ping"), 0u);
    hero->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Show");
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, EventSkipsAComponentWaitingToBeDestroyed) {
    auto* second = hero->AddComponent<EventProbe>();
    Destroy(probe); // deferred: the probe stays readable until the frame ends
    // Advances the animator directly, so no frame ends and the destroyed probe is still there to
    // be passed over.
    animator->Advance(0.125f);
    EXPECT_EQ(probe->CountOf("Ping"), 0u);
    EXPECT_EQ(second->CountOf("Ping"), 1u);
    harness.Log().Clear();
    Step(8); // the probe is gone; the rest of the loop reaches only the second one
    EXPECT_EQ(second->CountOf("Label half"), 1u);
    EXPECT_EQ(second->CountOf("Label end"), 1u);
    // One Ping came from the direct advance; the other comes from the loop's restart at 1 s, as
    // eight more frames reach 1.125 s.
    EXPECT_EQ(second->CountOf("Ping"), 2u);
    EXPECT_FALSE(harness.Log().Contains(LogLevel::Warning, "animation event"));
}

// Destroys the whole object after it has been animated, then runs further frames so that the
// animation update is exercised with the animator gone.
TEST_F(AnimatorTest, DestroyedAnimatorLeavesTheModuleCleanly) {
    Step(1);
    Destroy(hero);
    Step(3);
    EXPECT_EQ(probe, probe); // nothing to observe but the absence of a fault under the sanitizers
}

// Builds an animator from data: the controller field is a path that the source resolves, and the
// flag is a plain bool. The object works like one set up in code, starting in Idle and obeying a
// trigger.
TEST_F(AnimatorTest, ControllerFieldReadsFromATemplateDocument) {
    const char* text = R"({ "object": { "name": "Fox", "components": [
        { "class": "engine::animtest::EventProbe" },
        { "class": "engine::Animator", "fields": { "m_controller": "anims/hero.controller.json",
                                                   "m_keepStateOnDisable": true } } ] } })";
    DocumentTree tree = Document::ParseTemplate(&source, "fox.json", text);
    ASSERT_TRUE(tree.Ok()) << ::testing::PrintToString(tree.errors);
    ASSERT_EQ(tree.roots.size(), 1u);
    GameObject* fox = Instantiate(*tree.roots[0]);
    ASSERT_TRUE(fox);
    auto* foxAnimator = fox->GetComponent<Animator>();
    ASSERT_TRUE(foxAnimator);
    // The fixture loaded the same path from the same source, so the cache has to return that very
    // controller.
    EXPECT_EQ(foxAnimator->Controller(), controller);
    EXPECT_TRUE(foxAnimator->KeepStateOnDisable());
    foxAnimator->SetTrigger("Jump");
    Step(1);
    EXPECT_EQ(foxAnimator->CurrentStateName(), "Jump");
}

// Same shape as the clip table: a test name, a document and a fragment of the error it must cause.
struct BadController {
    const char* name;
    const char* text;
    const char* error;
};

class BadControllerTest : public ::testing::TestWithParam<BadController> {};

// Passes a real source, so the MissingClip row fails on the lookup of its file and not for want of
// a source.
TEST_P(BadControllerTest, IsRefusedWithAClearError) {
    MemorySource source;
    source.Add("idle.clip.json", R"({ "length": 1 })");
    std::vector<std::string> errors;
    EXPECT_FALSE(
        AnimatorController::Parse(GetParam().text, "bad.controller.json", &source, errors));
    ExpectErrorMentioning(errors, "bad.controller.json", GetParam().error);
}

// Names must be unique within their list and must exist where they are used. Conditions are
// checked against the parameter's type: a bool cannot be "greater", a float cannot be compared
// with "equals", and an int needs both a mode and a whole-number value. A transition with neither
// conditions nor an exit time is refused, as nothing would hold it back. The UnknownTarget row
// gives an exit time so that the target is its one mistake.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadControllerTest,
    ::testing::Values(
        BadController{"NotJson", "{", "not valid JSON"},
        BadController{"NoStates", R"({ "states": [] })", "at least one state"},
        BadController{"StatesMissing", R"({ "parameters": [] })", "missing \"states\""},
        BadController{"UnknownKey", R"({ "states": [ { "name": "A" } ], "layers": [] })",
                      "unknown key \"layers\""},
        BadController{"TwoStatesOneName", R"({ "states": [ { "name": "A" }, { "name": "A" } ] })",
                      "a second state named 'A'"},
        BadController{
            "TwoParametersOneName",
            R"({ "parameters": [ { "name": "P", "type": "bool" }, { "name": "P", "type": "int" } ],
                           "states": [ { "name": "A" } ] })",
            "a second parameter named 'P'"},
        BadController{
            "BadParameterType",
            R"({ "parameters": [ { "name": "P", "type": "vector" } ], "states": [ { "name": "A" } ] })",
            "a parameter's type is"},
        BadController{
            "TriggerDefault",
            R"({ "parameters": [ { "name": "T", "type": "trigger", "default": true } ], "states": [ { "name": "A" } ] })",
            "a trigger has no default"},
        BadController{
            "IntDefaultTooBig",
            R"({ "parameters": [ { "name": "I", "type": "int", "default": 9999999999 } ], "states": [ { "name": "A" } ] })",
            "out of range"},
        BadController{
            "UnknownTarget",
            R"({ "states": [ { "name": "A", "transitions": [ { "to": "B", "exitTime": 1 } ] } ] })",
            "no state named 'B'"},
        BadController{"UnknownDefault", R"({ "defaultState": "Z", "states": [ { "name": "A" } ] })",
                      "no state named 'Z'"},
        BadController{
            "UnknownParameter",
            R"({ "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "P" } ] } ] } ] })",
            "no parameter named 'P'"},
        BadController{"ModeDoesNotSuit",
                      R"({ "parameters": [ { "name": "B", "type": "bool" } ],
                           "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "B", "mode": "greater", "value": 1 } ] } ] } ] })",
                      "does not suit"},
        BadController{"FloatEquals",
                      R"({ "parameters": [ { "name": "F", "type": "float" } ],
                           "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "F", "mode": "equals", "value": 1 } ] } ] } ] })",
                      "does not suit"},
        BadController{"ComparisonWithoutValue",
                      R"({ "parameters": [ { "name": "I", "type": "int" } ],
                           "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "I", "mode": "less" } ] } ] } ] })",
                      "missing \"value\""},
        BadController{"NumberWithoutMode",
                      R"({ "parameters": [ { "name": "I", "type": "int" } ],
                           "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "I" } ] } ] } ] })",
                      "needs a mode"},
        BadController{"IntThresholdNotInteger",
                      R"({ "parameters": [ { "name": "I", "type": "int" } ],
                           "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "I", "mode": "equals", "value": 1.5 } ] } ] } ] })",
                      "expected an integer"},
        BadController{"TransitionFiresAlways",
                      R"({ "states": [ { "name": "A", "transitions": [ { "to": "A" } ] } ] })",
                      "needs conditions or an exit time"},
        BadController{
            "AnyStateExitTime",
            R"({ "states": [ { "name": "A" } ], "anyStateTransitions": [ { "to": "A", "exitTime": 1 } ] })",
            "unknown key \"exitTime\""},
        BadController{"NegativeSpeed", R"({ "states": [ { "name": "A", "speed": -1 } ] })",
                      "outside"},
        BadController{"MissingClip",
                      R"({ "states": [ { "name": "A", "clip": "gone.clip.json" } ] })",
                      "missing asset 'gone.clip.json'"},
        BadController{"EmptyName", R"({ "states": [ { "name": "" } ] })", "a name has 1 to"}),
    [](const auto& info) { return std::string(info.param.name); });

// An exit time inside a looping clip is a moment to be crossed, not a threshold that stays passed.
// If it stayed passed, setting Go at 0.625 would leave the state on the very next frame rather
// than in the following loop.
TEST(AnimatorControllerTest, ExitTimeBelowOneFiresOncePerLoop) {
    MemorySource source;
    source.Add("loop.clip.json", R"({ "loop": true, "length": 1 })");
    std::vector<std::string> errors;
    auto controller = AnimatorController::Parse(R"({
        "parameters": [ { "name": "Go", "type": "bool" } ],
        "states": [ { "name": "Loop", "clip": "loop.clip.json",
                      "transitions": [ { "to": "Done", "exitTime": 0.5, "conditions": [ { "parameter": "Go" } ] } ] },
                    { "name": "Done" } ] })",
                                                "loop.controller.json", &source, errors);
    ASSERT_TRUE(controller) << ::testing::PrintToString(errors);
    // There is no fixture here, so the test builds its own harness with the same frame of an
    // eighth of a second.
    testing::HarnessOptions options;
    options.frameTime = 0.125;
    testing::Harness harness(options);
    auto* animator = harness.CreateObject("Looper")->AddComponent<Animator>();
    animator->SetController(controller);
    // Five frames reach 0.625, so the moment at 0.5 goes by while the condition is still false.
    harness.Step(5); // past 0.5 with Go false: missed this loop
    animator->SetBool("Go", true);
    harness.Step(3); // up to 1.0: still waiting
    EXPECT_EQ(animator->CurrentStateName(), "Loop");
    harness.Step(4); // 1.5: the next loop's exit time
    EXPECT_EQ(animator->CurrentStateName(), "Done");
}

} // namespace
} // namespace engine::animtest
