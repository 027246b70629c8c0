/*
 * Parses clip documents from string literals and checks both what the parser builds and what the
 * result does to a tree of objects. The sampling tests pose a three-level rig through
 * Animation::SampleClip, which takes a normalised time, then read transforms, swatches and active
 * flags directly without stepping a frame. The interpolation, length and event tests leave the rig
 * out and question the parsed clip itself. Refused documents are table rows, each paired with a
 * piece of the expected message, and the last test goes through the shared asset cache instead of
 * calling the parser.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animation.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::animtest {
namespace {

// Parses with a null asset source, so a clip that names a picture cannot be resolved here; the
// SpriteWithoutSource row depends on that. The fixed name "test.clip.json" is the one BadClipTest
// expects to find in its errors. A refused document comes back as a null clip.
std::shared_ptr<AnimationClip> ParseClip(const std::string& text,
                                         std::vector<std::string>* errorsOut = nullptr) {
    std::vector<std::string> errors;
    auto clip = AnimationClip::Parse(text, "test.clip.json", nullptr, errors);
    // Callers that pass no vector lose the messages and see just the null result.
    if (errorsOut) {
        *errorsOut = errors;
    }
    return clip;
}

// A small rig: a body with an arm and a hand, all driven by one clip.
constexpr const char* kRigClip = R"({
  "length": 2,
  "curves": [
    { "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [2, 4, 0]], [2, [2, 4, 6]]] },
    { "path": "Arm", "property": "localEulerAngles.z", "keys": [[0, 0], [2, 90]] },
    { "path": "Arm/Hand", "property": "localScale", "interpolation": "step",
      "keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]] },
    { "path": "Arm/Hand", "property": "color", "keys": [[0, "#FF0000"], [2, [0, 0, 1, 0]]] },
    { "property": "alpha", "keys": [[0, 1], [2, 0]] },
    { "path": "Arm", "property": "active", "keys": [[0, true], [1.5, false]] }
  ]
})";

// The object names must match the paths in kRigClip: "Arm" and "Arm/Hand" are looked up from Body,
// which carries the Animation, and a curve without a path drives Body itself. Body and Hand each
// get a Swatch, so a colour or alpha that lands on the wrong object shows up.
class ClipSamplingTest : public AnimFixture {
protected:
    void SetUp() override {
        body = Create("Body");
        arm = Create("Arm", body);
        hand = Create("Hand", arm);
        bodySwatch = body->AddComponent<Swatch>();
        handSwatch = hand->AddComponent<Swatch>();
        animation = body->AddComponent<Animation>();
        // Keeps playback out of these tests, so a pose can come from nothing but an explicit
        // SampleClip call.
        animation->SetPlayAutomatically(false);
        clip = ParseClip(kRigClip);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // clip without checking it again.
        ASSERT_TRUE(clip);
    }

    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
    Swatch* bodySwatch = nullptr;
    Swatch* handSwatch = nullptr;
    Animation* animation = nullptr;
    std::shared_ptr<AnimationClip> clip;
};

struct SamplePoint {
    float normalized;
    Vector3 position;
    float armAngle;
    float handScale;
    Color handColor;
    float alpha;
    bool armActive;
};

// At 0.75 the clip stands at 1.5 s. Position z is halfway from 0 to 6, so 3; the arm has turned 90
// * 0.75 = 67.5 degrees; the stepped scale has held 2 since its key at 1 s; and the active curve
// has just reached its false key, which counts from its own time on. The hand is still expected to
// change in the later rows, although its parent arm is inactive by then.
TEST_F(ClipSamplingTest, PosesEveryPropertyOfTheTreeAtNormalisedTimes) {
    const SamplePoint points[] = {
        {0.0f, {0, 0, 0}, 0.0f, 1.0f, {1, 0, 0, 1}, 1.0f, true},
        {0.25f, {1, 2, 0}, 22.5f, 1.0f, {0.75f, 0, 0.25f, 0.75f}, 0.75f, true},
        {0.5f, {2, 4, 0}, 45.0f, 2.0f, {0.5f, 0, 0.5f, 0.5f}, 0.5f, true},
        {0.75f, {2, 4, 3}, 67.5f, 2.0f, {0.25f, 0, 0.75f, 0.25f}, 0.25f, false},
        {1.0f, {2, 4, 6}, 90.0f, 2.0f, {0, 0, 1, 0}, 0.0f, false},
        {7.0f, {2, 4, 6}, 90.0f, 2.0f, {0, 0, 1, 0}, 0.0f, false}, // clamped
    };
    for (const auto& p : points) {
        // All rows share the same expectation lines, so the trace is what tells which row failed.
        SCOPED_TRACE(p.normalized);
        animation->SampleClip(clip, p.normalized);
        const Vector3 position = body->GetTransform().LocalPosition();
        EXPECT_NEAR(position.x, p.position.x, 1e-4f);
        EXPECT_NEAR(position.y, p.position.y, 1e-4f);
        EXPECT_NEAR(position.z, p.position.z, 1e-4f);
        EXPECT_NEAR(arm->GetTransform().LocalEulerAngles().z, p.armAngle, 1e-3f);
        EXPECT_NEAR(hand->GetTransform().LocalScale().y, p.handScale, 1e-5f);
        EXPECT_NEAR(handSwatch->color.r, p.handColor.r, 1e-5f);
        EXPECT_NEAR(handSwatch->color.b, p.handColor.b, 1e-5f);
        EXPECT_NEAR(handSwatch->color.a, p.handColor.a, 1e-5f);
        EXPECT_NEAR(bodySwatch->alpha, p.alpha, 1e-5f);
        EXPECT_EQ(arm->ActiveSelf(), p.armActive);
    }
}

// The samples land exactly on the event's time and then past it. Either would deliver Ping if
// sampling went through the same event step as playback.
TEST_F(ClipSamplingTest, SamplingNeitherPlaysNorDeliversEvents) {
    auto* probe = body->AddComponent<EventProbe>();
    auto withEvent =
        ParseClip(R"({ "length": 1, "events": [ { "time": 0.5, "method": "Ping" } ] })");
    ASSERT_TRUE(withEvent);
    animation->SampleClip(withEvent, 0.5f);
    animation->SampleClip(withEvent, 1.0f);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_TRUE(probe->calls.empty());
}

// With no length given, the last key makes the clip one second long, so 0.5 gives y = 5 and green
// = 0.25. The other channels start at values unlike their defaults, so a curve that wrote the
// whole vector or colour would be caught.
TEST_F(ClipSamplingTest, OneChannelCurveLeavesTheOtherChannelsAlone) {
    auto clipY =
        ParseClip(R"({ "curves": [ { "property": "localPosition.y", "keys": [[0, 0], [1, 10]] },
                                            { "property": "color.g", "keys": [[0, 0], [1, 0.5]] } ] })");
    ASSERT_TRUE(clipY);
    body->GetTransform().SetLocalPosition({7, 0, -3});
    bodySwatch->color = Color(0.2f, 1.0f, 0.4f, 0.9f);
    animation->SampleClip(clipY, 0.5f);
    EXPECT_EQ(body->GetTransform().LocalPosition(), Vector3(7, 5, -3));
    EXPECT_EQ(bodySwatch->color, Color(0.2f, 0.25f, 0.4f, 0.9f));
}

// Playback wraps a looping clip's time, which would turn the end into 0 and x into 0. Sampling at
// 1.0 has to show the last key's 4 instead.
TEST_F(ClipSamplingTest, LoopingClipSampledAtItsEndShowsTheEndPose) {
    auto loop = ParseClip(
        R"({ "loop": true, "curves": [ { "property": "localPosition.x", "keys": [[0, 0], [1, 4]] } ] })");
    ASSERT_TRUE(loop);
    animation->SampleClip(loop, 1.0f);
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().x, 4.0f);
}

// Body carries a Swatch and a TintOnly, and both are tintable. The curve's "component" entry
// decides between them, so the Swatch must stay white.
TEST_F(ClipSamplingTest, ComponentClassPicksWhichTintableIsDriven) {
    auto* text = body->AddComponent<TintOnly>();
    auto tintText =
        ParseClip(R"({ "curves": [ { "property": "color", "component": "engine::animtest::TintOnly",
                                                 "keys": [[0, [0, 1, 0, 1]]] } ] })");
    ASSERT_TRUE(tintText);
    animation->SampleClip(tintText, 0.0f);
    EXPECT_EQ(text->color, Color(0, 1, 0, 1));
    EXPECT_EQ(bodySwatch->color, Color::White());
}

// The two samples share one warning, so the report is not repeated per sample. The second curve
// still runs, which shows that a lost path costs its own curve and not the whole clip.
TEST_F(ClipSamplingTest, MissingChildIsReportedOnceAndSkipped) {
    auto ghost = ParseClip(
        R"({ "curves": [ { "path": "Nope", "property": "localPosition.x", "keys": [[0, 3]] },
                                            { "property": "localPosition.y", "keys": [[0, 3]] } ] })");
    ASSERT_TRUE(ghost);
    // Cleared first so that the count covers the two samples below and nothing logged during
    // setup.
    harness.Log().Clear();
    animation->SampleClip(ghost, 0.0f);
    animation->SampleClip(ghost, 1.0f);
    EXPECT_EQ(harness.Log().Count(LogLevel::Warning, "no child 'Nope'"), 1u);
    EXPECT_FLOAT_EQ(body->GetTransform().LocalPosition().y, 3.0f);
}

// Encodes a 2 by 2 picture with four bytes per pixel. The result is a std::string because
// MemorySource stores its files that way; building it from iterators keeps zero bytes, which a
// C-string constructor would stop at.
std::string TinyPng() {
    const std::vector<std::uint8_t> pixels(2 * 2 * 4, 255);
    const auto bytes = Png::Encode(2, 2, pixels);
    return std::string(bytes.begin(), bytes.end());
}

// Sprite keys hold until the next one: 0.25 shows the first picture, 0.6 the one keyed at 0.5, and
// 1.0 the null keyed at 0.75. The atlas key cuts a rectangle one pixel wide from a picture two
// wide, so a width of 1 proves that the rectangle was used.
TEST_F(ClipSamplingTest, SpriteKeysSwapPicturesInSteps) {
    MemorySource source;
    source.Add("cards/back.png", TinyPng());
    source.Add("cards/atlas.png", TinyPng());
    std::vector<std::string> errors;
    // Unlike ParseClip, this passes a source, because picture names are looked up while the
    // document is parsed.
    auto swap = AnimationClip::Parse(
        R"({ "length": 1, "curves": [ { "path": "Arm/Hand", "property": "sprite", "keys": [
        [0, "cards/back.png"], [0.5, { "texture": "cards/atlas.png", "rect": [0, 0, 1, 1] }], [0.75, null] ] } ] })",
        "swap.clip.json", &source, errors);
    ASSERT_TRUE(swap) << ::testing::PrintToString(errors);
    animation->SampleClip(swap, 0.25f);
    ASSERT_TRUE(handSwatch->sprite);
    EXPECT_EQ(handSwatch->sprite->AssetName(), "cards/back.png");
    animation->SampleClip(swap, 0.6f);
    ASSERT_TRUE(handSwatch->sprite);
    EXPECT_EQ(handSwatch->sprite->TextureRect().width, 1.0f);
    // A null key is a real value: it takes the picture away rather than keeping the previous one.
    animation->SampleClip(swap, 1.0f);
    EXPECT_FALSE(handSwatch->sprite);
    // The curve's path leads to the hand, so the body's swatch must not have been touched even
    // once.
    EXPECT_EQ(bodySwatch->swaps, 0);
}

// Hand has both a Swatch and a SpriteRenderer. Naming the renderer's class sends the colour there;
// halfway from opaque red to transparent blue is (0.5, 0, 0.5, 0.5).
TEST_F(ClipSamplingTest, DrivesTheSpriteRendererThroughItsInterfaces) {
    auto* renderer = hand->AddComponent<SpriteRenderer>();
    auto fade = ParseClip(R"({ "curves": [ { "path": "Arm/Hand", "property": "color",
                                             "component": "engine::SpriteRenderer", "keys": [[0, [1, 0, 0, 1]], [1, [0, 0, 1, 0]]] } ] })");
    ASSERT_TRUE(fade);
    animation->SampleClip(fade, 0.5f);
    EXPECT_EQ(renderer->GetColor(), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(handSwatch->color, Color::White());
}

// Evaluates the parsed channels directly, so no object or harness is needed. A stepped channel
// keeps 1 up to 0.99 and changes to 5 exactly at its key.
TEST(ClipInterpolationTest, StepSmoothAndExplicitTangents) {
    auto clip = ParseClip(R"({ "curves": [
        { "property": "localPosition.x", "interpolation": "step", "keys": [[0, 1], [1, 5], [2, 9]] },
        { "property": "localPosition.y", "interpolation": "smooth", "keys": [[0, 0], [1, 1], [2, 0]] },
        { "property": "localPosition.z", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]] } ] })");
    ASSERT_TRUE(clip);
    const auto& x = clip->Curves()[0].channels[0];
    EXPECT_FLOAT_EQ(x.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(x.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(x.Evaluate(1.5f), 5.0f);
    const auto& y = clip->Curves()[1].channels[0];
    // The neighbouring keys both hold 0, so the slope across the middle key is (0 - 0) / 2 = 0.
    EXPECT_FLOAT_EQ(y.Keys()[1].inTangent, 0.0f); // the peak is flat
    // A key of four numbers carries its time, its value and two tangents. With both tangents 0, a
    // cubic Hermite gives about 0.156 at a quarter of the way, under the 0.25 of a straight line,
    // and meets that line again in the middle.
    const auto& z = clip->Curves()[2].channels[0];
    EXPECT_LT(z.Evaluate(0.25f), 0.25f); // flat tangents ease in
    EXPECT_FLOAT_EQ(z.Evaluate(0.5f), 0.5f);
}

TEST(ClipLengthTest, LengthComesFromKeysAndEventsUnlessGiven) {
    auto implicit =
        ParseClip(R"({ "curves": [ { "property": "alpha", "keys": [[0, 0], [0.75, 1]] } ],
                                   "events": [ { "time": 1.25, "method": "Ping" } ] })");
    ASSERT_TRUE(implicit);
    EXPECT_FLOAT_EQ(implicit->Length(), 1.25f);
    auto given = ParseClip(R"({ "length": 3, "loop": true })");
    ASSERT_TRUE(given);
    EXPECT_FLOAT_EQ(given->Length(), 3.0f);
    EXPECT_TRUE(given->IsLooping());
    EXPECT_FLOAT_EQ(given->LocalTime(7.5), 1.5f);
    EXPECT_FLOAT_EQ(implicit->LocalTime(7.5), 1.25f);
}

// The document lists Label before Count, and the parser has to order them by time. An argument's
// JSON form picks the type held: 3 an int, 1.5 a float, and no argument at all the empty
// alternative.
TEST(ClipEventsTest, EventsAreSortedWithTheirArguments) {
    auto clip = ParseClip(R"({ "length": 1, "events": [
        { "time": 0.5, "method": "Label", "argument": "b" },
        { "time": 0.25, "method": "Count", "argument": 3 },
        { "time": 0.5, "method": "Weigh", "argument": 1.5 },
        { "time": 0.75, "method": "Flag", "argument": true },
        { "time": 1, "method": "Ping" } ] })");
    ASSERT_TRUE(clip);
    const auto& events = clip->Events();
    // Fatal on purpose, since the lines below index up to 4.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].method, "Count");
    EXPECT_EQ(std::get<int>(events[0].argument.value), 3);
    EXPECT_EQ(events[1].method, "Label"); // equal times keep their order
    EXPECT_EQ(events[2].method, "Weigh");
    EXPECT_FLOAT_EQ(std::get<float>(events[2].argument.value), 1.5f);
    EXPECT_TRUE(std::get<bool>(events[3].argument.value));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(events[4].argument.value));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The error is a fragment of the message, not all of it.
struct BadClip {
    const char* name;
    const char* text;
    const char* error;
};

class BadClipTest : public ::testing::TestWithParam<BadClip> {};

// Both halves of a refusal are checked: the clip is null, and the errors name the file and contain
// the expected fragment.
TEST_P(BadClipTest, IsRefusedWithAClearError) {
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseClip(GetParam().text, &errors));
    ExpectErrorMentioning(errors, "test.clip.json", GetParam().error);
}

// Rows pin the exact limits. Key times must strictly increase, so two keys at 1 are refused as
// well as a step back. 1e39 is a valid JSON number but lies beyond the range of a float. An event
// may sit on the clip's end, as other tests show, but not after it. Tangents come in pairs, and
// "active" takes true or false, not 1.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadClipTest,
    ::testing::Values(
        BadClip{"NotJson", "{ \"curves\": [", "not valid JSON"},
        BadClip{"NotAnObject", "[1, 2]", "expected an object"},
        BadClip{"UnknownKey", R"({ "lenght": 1 })", "unknown key \"lenght\""},
        BadClip{"UnknownProperty", R"({ "curves": [ { "property": "size", "keys": [[0, 1]] } ] })",
                "unknown property 'size'"},
        BadClip{"BadChannel",
                R"({ "curves": [ { "property": "localPosition.w", "keys": [[0, 1]] } ] })",
                "names no channel"},
        BadClip{"MissingProperty", R"({ "curves": [ { "keys": [[0, 1]] } ] })",
                "missing \"property\""},
        BadClip{"NoKeys", R"({ "curves": [ { "property": "alpha", "keys": [] } ] })",
                "at least one key"},
        BadClip{"TimesGoBack",
                R"({ "curves": [ { "property": "alpha", "keys": [[1, 0], [0.5, 1]] } ] })",
                "key times must increase"},
        BadClip{"SameTime",
                R"({ "curves": [ { "property": "alpha", "keys": [[1, 0], [1, 1]] } ] })",
                "key times must increase"},
        BadClip{"NegativeTime", R"({ "curves": [ { "property": "alpha", "keys": [[-1, 0]] } ] })",
                "outside"},
        BadClip{"HugeValue", R"({ "curves": [ { "property": "alpha", "keys": [[0, 1e39]] } ] })",
                "outside"},
        BadClip{"WrongArity",
                R"({ "curves": [ { "property": "localScale", "keys": [[0, [1, 1]]] } ] })",
                "expected a list of 3 numbers"},
        BadClip{"OneTangent", R"({ "curves": [ { "property": "alpha", "keys": [[0, 1, 0]] } ] })",
                "both tangents or none"},
        BadClip{"BadColour", R"({ "curves": [ { "property": "color", "keys": [[0, "#XYZ"]] } ] })",
                "expected colour"},
        BadClip{"ActiveNotBool", R"({ "curves": [ { "property": "active", "keys": [[0, 1]] } ] })",
                "expected true or false"},
        BadClip{
            "ComponentOnTransform",
            R"({ "curves": [ { "property": "localScale", "component": "engine::animtest::Swatch", "keys": [[0, [1,1,1]]] } ] })",
            "only color, alpha and sprite curves name a component"},
        BadClip{
            "UnknownComponent",
            R"({ "curves": [ { "property": "alpha", "component": "engine::Nothing", "keys": [[0, 1]] } ] })",
            "not a registered component class"},
        BadClip{
            "BadInterpolation",
            R"({ "curves": [ { "property": "alpha", "interpolation": "cubic", "keys": [[0, 1]] } ] })",
            "interpolation is"},
        BadClip{"EventAfterEnd",
                R"({ "length": 1, "events": [ { "time": 2, "method": "Ping" } ] })",
                "lies after the clip's length"},
        BadClip{"EventWithoutMethod", R"({ "events": [ { "time": 0 } ] })", "missing \"method\""},
        BadClip{"EventObjectArgument",
                R"({ "events": [ { "time": 0, "method": "Ping", "argument": {} } ] })",
                "an event argument is"},
        BadClip{"SpriteWithoutSource",
                R"({ "curves": [ { "property": "sprite", "keys": [[0, "a.png"]] } ] })",
                "missing asset 'a.png'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the path through Assets: a good clip, one that does not parse, one that is absent, and a
// name that climbs out of the source. The failures return null, and the parser's own message
// reaches the caller through the error string.
TEST(ClipAssetTest, LoadsThroughAssetsAndSharesTheClip) {
    MemorySource source;
    source.Add(
        "anims/wave.clip.json",
        R"({ "loop": true, "curves": [ { "property": "alpha", "keys": [[0, 0], [1, 1]] } ] })");
    source.Add("anims/broken.clip.json", R"({ "curves": 3 })");
    std::string error;
    auto first = Assets::Load<AnimationClip>(source, "anims/wave.clip.json", &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->AssetName(), "anims/wave.clip.json");
    // Compares pointers. The variable first keeps the clip alive meanwhile, so equality means that
    // the same object was handed out twice.
    EXPECT_EQ(Assets::Load<AnimationClip>(source, "anims/wave.clip.json"), first);
    EXPECT_FALSE(Assets::Load<AnimationClip>(source, "anims/broken.clip.json", &error));
    EXPECT_NE(error.find("expected a list"), std::string::npos) << error;
    EXPECT_FALSE(Assets::Load<AnimationClip>(source, "anims/missing.clip.json", &error));
    EXPECT_NE(error.find("not found"), std::string::npos) << error;
    EXPECT_FALSE(Assets::Load<AnimationClip>(source, "../escape.clip.json", &error));
}

} // namespace
} // namespace engine::animtest
