/*
 * Plays clips through the Animation component on one object, stepping frames of 0.125 s and
 * reading the pose, the playing state and the events that arrive. Clips come from an in-memory
 * source through the asset loader, and an EventProbe on the same object records the calls. A
 * separate table checks how an event's argument is converted to the kind its method takes, without
 * any component.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestKit.h"

#include <gtest/gtest.h>

namespace engine::animtest {
namespace {

// Holds two clips that differ in how they end: blink lasts half a second, four frames, and fires
// Count at its end, while spin loops a quarter turn per second. They move different properties,
// scale and angle, so a pose tells which clip wrote it.
class AnimationTest : public AnimFixture {
protected:
    void SetUp() override {
        source.Add("anims/blink.clip.json", R"({
            "curves": [ { "property": "localScale.y", "keys": [[0, 1], [0.25, 0], [0.5, 1]] } ],
            "events": [ { "time": 0.5, "method": "Count", "argument": 1 } ] })");
        source.Add("anims/spin.clip.json", R"({ "loop": true,
            "curves": [ { "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]] } ] })");
        blink = Assets::Load<AnimationClip>(source, "anims/blink.clip.json");
        spin = Assets::Load<AnimationClip>(source, "anims/spin.clip.json");
        ASSERT_TRUE(blink && spin);
        eye = Create("Eye");
        probe = eye->AddComponent<EventProbe>();
    }

    // Makes blink the default clip and spin an extra one, found by name. Call it once per test, as
    // each call adds another component to the eye.
    Animation* AddAnimation(bool playAutomatically) {
        auto* animation = eye->AddComponent<Animation>();
        animation->SetPlayAutomatically(playAutomatically);
        animation->SetClip(blink);
        animation->AddClip(spin);
        return animation;
    }

    MemorySource source;
    std::shared_ptr<AnimationClip> blink;
    std::shared_ptr<AnimationClip> spin;
    GameObject* eye = nullptr;
    EventProbe* probe = nullptr;
};

// Two frames reach 0.25 s, where the scale is 0. The third, at 0.375 s, is still short of the end,
// so no event yet. The fourth reaches 0.5 s and does three things at once: it shows the last pose,
// delivers the event and stops.
TEST_F(AnimationTest, OnceClipPlaysToItsEndThenStops) {
    auto* animation = AddAnimation(false);
    EXPECT_FALSE(animation->IsPlaying());
    animation->Play();
    EXPECT_TRUE(animation->IsPlaying());
    Step(2);
    EXPECT_FLOAT_EQ(eye->GetTransform().LocalScale().y, 0.0f);
    EXPECT_TRUE(animation->IsPlayingClip("blink"));
    Step(1);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_TRUE(probe->calls.empty());
    Step(1);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FLOAT_EQ(eye->GetTransform().LocalScale().y, 1.0f);
    EXPECT_EQ(probe->CountOf("Count 1"), 1u);
    // Half a second more would bring a second Count if the clip restarted.
    Step(4);
    EXPECT_EQ(probe->CountOf("Count 1"), 1u);
}

// Leaves the automatic setting at its default. Turning the object off and on runs the enabling
// step again, this time with a clip to play.
TEST_F(AnimationTest, PlaysAutomaticallyWhenEnabled) {
    auto* animation = eye->AddComponent<Animation>();
    EXPECT_FALSE(animation->IsPlaying()); // no clip yet
    animation->SetClip(blink);
    eye->SetActive(false);
    eye->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying());
}

// Twelve frames are 1.5 s. The normalised time keeps counting across loops and reads 1.5, while
// the pose wraps to the middle of the turn, 45 degrees.
TEST_F(AnimationTest, LoopingClipPlaysUntilStopped) {
    auto* animation = AddAnimation(false);
    EXPECT_TRUE(animation->PlayClip("anims/spin.clip.json"));
    Step(12);
    EXPECT_TRUE(animation->IsPlayingClip("spin"));
    EXPECT_FLOAT_EQ(animation->NormalizedTime(), 1.5f);
    EXPECT_NEAR(eye->GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f);
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying());
    Step(2);
    EXPECT_NEAR(eye->GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f); // keeps its last pose
}

TEST_F(AnimationTest, UnknownClipNameWarns) {
    auto* animation = AddAnimation(false);
    harness.Log().Clear();
    EXPECT_FALSE(animation->PlayClip("wink"));
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Warning, "no clip 'wink'"));
    EXPECT_FALSE(animation->IsPlaying());
}

// With nothing playing, 0.5 means 0.25 s into blink, where the scale is 0. Once spin plays, the
// same call samples spin, and playback goes on afterwards.
TEST_F(AnimationTest, SampleUsesThePlayingClipElseTheDefault) {
    auto* animation = AddAnimation(false);
    animation->Sample(0.5f);
    EXPECT_FLOAT_EQ(eye->GetTransform().LocalScale().y, 0.0f);
    animation->PlayClip("spin");
    animation->Sample(0.5f);
    EXPECT_NEAR(eye->GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_TRUE(animation->IsPlaying());
}

// No frame is stepped, so the stop has to happen inside SetActive.
TEST_F(AnimationTest, DeactivatingStopsPlaying) {
    auto* animation = AddAnimation(false);
    animation->PlayClip("spin");
    eye->SetActive(false);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, PlayAndStopAreRegisteredForData) {
    auto* animation = AddAnimation(false);
    const TypeInfo* owner = nullptr;
    // The lookup also reports the type that declares the method. Its fromObject turns the
    // component into the pointer that invoke expects.
    const MethodInfo* play = Animation::StaticType().FindMethod("Play", &owner);
    ASSERT_TRUE(play);
    play->invoke(owner->fromObject(animation), MethodArg{});
    EXPECT_TRUE(animation->IsPlaying());
}

// When suits is false, expected is never read and its value means nothing.
struct ArgumentCase {
    const char* name;
    MethodArg argument;
    MethodArgKind kind;
    bool suits;
    MethodArg expected;
};

// The parameter's type selects the variant alternative, so text must be passed as std::string; a
// bare literal would be deduced as const char*.
MethodArg Arg(auto value) {
    MethodArg arg;
    arg.value = value;
    return arg;
}

class EventArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(EventArgumentTest, AdaptsToTheMethodsKind) {
    const auto adapted = AnimationEvents::AdaptArgument(GetParam().argument, GetParam().kind);
    ASSERT_EQ(adapted.has_value(), GetParam().suits);
    if (adapted) {
        // Comparing the index first tells a wrong type from a wrong value in the failure message.
        EXPECT_EQ(adapted->value.index(), GetParam().expected.value.index());
        EXPECT_TRUE(adapted->value == GetParam().expected.value);
    }
}

// A missing argument becomes the kind's zero value. Numbers convert when nothing is lost: 2
// becomes 2.0 and 4.0 becomes 4, but 4.5 is refused for an int, and 1 is not taken as true.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EventArgumentTest,
    ::testing::Values(
        ArgumentCase{"NoneIgnoresArgument", Arg(3), MethodArgKind::None, true, MethodArg{}},
        ArgumentCase{"MissingInt", MethodArg{}, MethodArgKind::Int, true, Arg(0)},
        ArgumentCase{"MissingString", MethodArg{}, MethodArgKind::String, true, Arg(std::string())},
        ArgumentCase{"IntForFloat", Arg(2), MethodArgKind::Float, true, Arg(2.0f)},
        ArgumentCase{"WholeFloatForInt", Arg(4.0f), MethodArgKind::Int, true, Arg(4)},
        ArgumentCase{"FractionForInt", Arg(4.5f), MethodArgKind::Int, false, MethodArg{}},
        ArgumentCase{"TextForInt", Arg(std::string("x")), MethodArgKind::Int, false, MethodArg{}},
        ArgumentCase{"BoolForBool", Arg(true), MethodArgKind::Bool, true, Arg(true)},
        ArgumentCase{"IntForBool", Arg(1), MethodArgKind::Bool, false, MethodArg{}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both events fall on the first frame. The text does not fit Count's int, so that call is dropped;
// Weigh still runs, its 2 converted to a float.
TEST_F(AnimationTest, MismatchedEventArgumentSkipsTheCallWithAWarning) {
    source.Add("anims/bad.clip.json", R"({ "length": 0.25, "events": [
        { "time": 0.125, "method": "Count", "argument": "three" },
        { "time": 0.125, "method": "Weigh", "argument": 2 } ] })");
    auto* animation = AddAnimation(false);
    harness.Log().Clear();
    animation->PlayClip(Assets::Load<AnimationClip>(source, "anims/bad.clip.json"));
    Step(2);
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Warning, "does not suit"));
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(probe->CountOf("Weigh 2.000000"), 1u);
}

} // namespace
} // namespace engine::animtest
