// The tube, bulge, rope and spawn test pieces, each in its own scene of the game's pack.

#include "app/games/physics/cleanup/TrashInteractableScript.h"
#include "app/games/physics/cleanup/prototypes/BendingTubeTest.h"
#include "app/games/physics/cleanup/prototypes/LineRendererCurveTest.h"
#include "app/games/physics/cleanup/prototypes/RandomSpawnScript.h"
#include "app/games/physics/cleanup/prototypes/RopeScript.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "tests/games/GameTestKit.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

namespace Pemlo::gametest {
namespace {

class PrototypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<GameSession>(EMiniGame::CLEAN_UP,
                                                GameSessionOptions{.width = 640, .height = 360});
        // Entering the game once puts its pack, and so the test scenes, within reach.
        ASSERT_TRUE(session->EnterFromCarousel());
    }
    void TearDown() override {
        EXPECT_TRUE(session->Errors().empty()) << session->Errors().front();
    }
    // Opens a test scene by its address in the pack; answers once its piece runs.
    template <typename Piece>
    Piece* Open(const std::string& scene) {
        handle = engine::ContentSystem::LoadScene({"cleanup/scenes/" + scene + ".json"},
                                                  engine::LoadSceneMode::Single);
        session->StepUntil([] { return engine::FindObjectOfType<Piece>() != nullptr; }, 120);
        return engine::FindObjectOfType<Piece>();
    }

    engine::ContentHandle<engine::ContentScene> handle;

    std::unique_ptr<GameSession> session;
};

// Three or more templates come one a frame, the i-th between 1.5 i and 2.5 i above the start.
TEST_F(PrototypesTest, RandomSpawnPlacesOneTemplateAFrame) {
    auto* spawner = Open<RandomSpawnScript>("Scene_SpawnPrototype");
    ASSERT_NE(spawner, nullptr);
    int previous = spawner->spawned();
    while (spawner->spawned() < 4) {
        session->Step();
        EXPECT_LE(spawner->spawned() - previous, 1) << "one a frame";
        previous = spawner->spawned();
    }
    auto pieces = engine::FindObjectsOfType<CleanUp::TrashInteractableScript>();
    ASSERT_EQ(pieces.size(), 4u);
    std::vector<float> heights;
    for (auto* piece : pieces) {
        const engine::Vector3 p = piece->GetTransform().Position();
        EXPECT_GE(p.x, -6.0f);
        EXPECT_LE(p.x, 6.0f);
        EXPECT_NEAR(piece->GetTransform().LocalScale().x, 0.8f, 1e-5f);
        heights.push_back(p.y + 4.0f);
    }
    std::sort(heights.begin(), heights.end());
    for (std::size_t i = 0; i < heights.size(); ++i) {
        EXPECT_GE(heights[i], 1.5f * static_cast<float>(i) - 1e-4f);
        EXPECT_LE(heights[i], 2.5f * static_cast<float>(i) + 1e-4f);
    }
}

// The rope grows nodes toward the head, reaches the anchor, hangs the head on its last node, and
// always draws two more points than it made nodes.
TEST_F(PrototypesTest, RopeDrawsItsNodesAndTheHead) {
    auto* rope = Open<RopeScript>("Scene_RopePrototype");
    ASSERT_NE(rope, nullptr);
    auto* line = rope->GetGameObject().GetComponent<engine::LineRenderer>();
    for (int frame = 0; frame < 120; ++frame) {
        session->Step();
        ASSERT_EQ(rope->vertexCount(), rope->nodesMade() + 2);
        ASSERT_EQ(line->PositionCount(), rope->nodesMade() + 2);
    }
    EXPECT_TRUE(rope->doneGeneratingNodes());
    EXPECT_GE(rope->nodesMade(), 4);
    engine::GameObject* head = engine::FindGameObject("VacuumHead");
    EXPECT_NEAR(line->GetPositions().back().x, head->GetTransform().Position().x, 1e-4f);
    int hungOnHead = 0;
    for (auto* hinge : engine::FindObjectsOfType<engine::HingeJoint2D>()) {
        hungOnHead += hinge->ConnectedBody() == head->GetComponent<engine::Rigidbody2D>();
    }
    EXPECT_EQ(hungOnHead, 1);
}

// The fixed-sag tube has 13 points from end to end; a right click sends the bulge object along
// them, and it hides again at the end.
TEST_F(PrototypesTest, BendingTubeSendsItsBulgeOnARightClick) {
    auto* tube = Open<BendingTubeTest>("Scene_TubePrototype");
    ASSERT_NE(tube, nullptr);
    session->Step();
    ASSERT_EQ(tube->points().size(), 13u);
    EXPECT_NEAR(tube->points()[6].y, 1.0f - 1.5f * 0.5f, 1e-3f);
    engine::Input::InjectMouse(engine::MouseAction::Down, 1, {320, 180});
    session->Step(2);
    engine::Input::InjectMouse(engine::MouseAction::Up, 1, {320, 180});
    EXPECT_TRUE(tube->isMovingBulge());
    EXPECT_TRUE(engine::FindGameObject("TubeBulge") != nullptr);
    ASSERT_TRUE(session->StepUntil([tube] { return !tube->isMovingBulge(); }, 300));
    EXPECT_EQ(engine::FindGameObject("TubeBulge"), nullptr) << "hidden at the end";
}

// Space sends a bulge along the keyboard test line; a second Space while it starts sends none;
// it lets a new one go once past its threshold.
TEST_F(PrototypesTest, CurveTestSendsABulgeOnSpace) {
    auto* curve = Open<LineRendererCurveTest>("Scene_BulgePrototype");
    ASSERT_NE(curve, nullptr);
    session->Step();
    engine::Input::InjectKey(SDLK_SPACE, true);
    session->Step();
    engine::Input::InjectKey(SDLK_SPACE, false);
    session->Step();
    EXPECT_TRUE(curve->isMovingBulge());
    EXPECT_TRUE(session->harness().Log().Contains(engine::LogLevel::Info, "Base Keyframe time: "));
    ASSERT_TRUE(session->StepUntil([curve] { return !curve->isMovingBulge(); }, 120));
    EXPECT_TRUE(
        session->harness().Log().Contains(engine::LogLevel::Info, "Timer Threshold Reached"));
    // Q moves the line's start one unit left.
    engine::GameObject* start = engine::FindGameObject("StartPoint");
    const float x = start->GetTransform().Position().x;
    engine::Input::InjectKey(SDLK_q, true);
    session->Step();
    engine::Input::InjectKey(SDLK_q, false);
    session->Step();
    EXPECT_NEAR(start->GetTransform().Position().x, x - 1.0f, 1e-4f);
}

} // namespace
} // namespace Pemlo::gametest
