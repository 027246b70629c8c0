/*
 * Loads one-object scenes and checks the motion of the rotate, ping-pong and shake components over
 * simulated time. A test passes its objects as JSON to Start, which writes the scene, builds the
 * harness and loads it, so files have to be written before the harness exists. The tests then
 * advance time and read the object's transform, which the components change.
 */
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "framework/effects/PingPongTweenAnimation.h"
#include "framework/effects/Rotate.h"
#include "framework/effects/ShakeEffect.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kavri::test {
namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A clip table without entries stands in for the real one, since these scenes play no
        // sound.
        folder.Write(
            "assets/SO_AudioClips.json",
            R"({ "class": "Kavri::AudioManager::SO_AudioClips", "name": "SO_AudioClips" })");
    }
    // The text is placed inside the objects array, so several objects need commas between them.
    // The result of loading is kept in loaded rather than asserted, because one test expects a
    // refusal.
    void Start(const std::string& objects = "") {
        folder.Write("scenes/Effects.json", R"({ "objects": [ )" + objects + " ] }");
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        options.width = 320;
        options.height = 180;
        harness = std::make_unique<engine::testing::Harness>(options);
        loaded = harness->LoadScene("Effects");
    }
    void TearDown() override { harness.reset(); }

    static engine::GameObject& Find(const std::string& name) {
        engine::GameObject* object = engine::FindGameObject(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Doubled braces become single ones in the formatted text. The given fields follow a comma, so
    // at least one is required to keep the JSON valid.
    static std::string Mover(const std::string& fields) {
        return fmt::format(R"({{ "name": "Mover", "components": [
            {{ "class": "PingPongTweenAnimation", "fields": {{ "m_toLocation": [1, 0, 0],
               "m_timeToLocation": 0.5, {} }} }} ] }})",
                           fields);
    }

    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
    bool loaded = false;
};

TEST_F(EffectsTest, RotateTurnsAHundredDegreesASecondAroundTheVerticalAxis) {
    Start(R"({ "name": "Wheel", "components": [ { "class": "Rotate" } ] })");
    ASSERT_TRUE(loaded);
    harness->StepSeconds(0.5);
    const float turned = Find("Wheel").GetTransform().EulerAngles().y;
    // 100 degrees per second for 0.5 s is 50. One frame of 1/60 s turns about 1.7 degrees, so the
    // tolerance covers a frame more or less.
    EXPECT_NEAR(turned, 50.0f, 2.0f);
}

TEST_F(EffectsTest, PingPongGoesThereAndBackTheGivenNumberOfTimes) {
    Start(Mover(R"("m_numberOfLoops": 1, "m_animationCurve": "InOutQuad")"));
    ASSERT_TRUE(loaded);
    engine::Transform& mover = Find("Mover").GetTransform();
    // This is the turning point after the 0.5 s way out. The ease is almost flat there, so being a
    // frame off moves x by far less than 0.05.
    harness->StepSeconds(0.5);
    EXPECT_NEAR(mover.Position().x, 1.0f, 0.05f);
    // Reaches 1.05 s, just past the full second of one trip there and back. One loop therefore
    // counts both ways.
    harness->StepSeconds(0.55);
    EXPECT_NEAR(mover.Position().x, 0.0f, 1e-4f);
    EXPECT_FALSE(engine::Tweens::IsTweening(Find("Mover")));
}

TEST_F(EffectsTest, PingPongWaitsItsDelayAndLoopsForeverWhenAskedTo) {
    Start(Mover(R"("m_infiniteLoop": true, "m_delay": 0.5)"));
    ASSERT_TRUE(loaded);
    engine::Transform& mover = Find("Mover").GetTransform();
    // Still inside the 0.5 s delay, so the object has not left its start.
    harness->StepSeconds(0.4);
    EXPECT_FLOAT_EQ(mover.Position().x, 0.0f);
    // Nearly five round trips fit in the time after the delay; a tween with a finite small count
    // would have ended.
    harness->StepSeconds(5.0);
    EXPECT_TRUE(engine::Tweens::IsTweening(Find("Mover")));
}

TEST_F(EffectsTest, AnUnknownEaseNameRefusesTheDocument) {
    // The bad name is caught while the document is read, so the load as a whole fails and not just
    // this field.
    Start(Mover(R"("m_animationCurve": "Wobbly")"));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "unknown ease 'Wobbly'"));
}

TEST_F(EffectsTest, ShakeMovesNearTheObjectAndCallsItsActionAfterTwoTenths) {
    Start(R"({ "name": "Pad", "transform": { "position": [3, 1, 0] },
               "components": [ { "class": "ShakeEffect" } ] })");
    ASSERT_TRUE(loaded);
    engine::GameObject& pad = Find("Pad");
    // Moved after creation, as a layout would: the shake starts from here.
    pad.GetTransform().SetPosition({4, 1, 0});
    int calls = 0;
    pad.GetComponent<ShakeEffect>()->Shake([&calls] { ++calls; });
    float farthest = 0.0f;
    for (int i = 0; i < 9; ++i) { // 0.15 s
        harness->Step();
        // Measured from x = 4. A shake around the creation position at x = 3 would give distances
        // near 1 and fail the limit of 0.5.
        farthest = std::max(farthest, std::abs(pad.GetTransform().Position().x - 4.0f));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_LT(farthest, 0.5f);
    // Brings the total to 0.25 s, past the 0.2 s shake. The action has then run once and the
    // object is back where the shake began, not at its last random offset.
    harness->StepSeconds(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(pad.GetTransform().Position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(pad.GetTransform().Position().y, 1.0f, 1e-4f);
    EXPECT_FALSE(pad.GetComponent<ShakeEffect>()->isShaking());
}

} // namespace
} // namespace Kavri::test
