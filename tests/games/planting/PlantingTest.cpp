/*
 * Plays the planting game as a child would, by dragging objects in a GameSession, and checks the
 * scene after each stage. The free helpers look objects up afresh on every call, since bags and
 * fruits come and go within a round. The fixture's helpers each play one stage and follow the
 * round's order: PlantBothBags, Water, WaitForFruits, FeedAll. The tests cover a full round, the
 * way bags land and tip, and a robot's random presses, after which the stage it left is finished
 * and a fresh round played.
 */
#include "app/games/physics/planting/PlantGrowthScript.h"
#include "app/games/physics/planting/PlantingCharacter.h"
#include "app/games/physics/planting/PlantingFruitScript.h"
#include "app/games/physics/planting/PlantingGameManager.h"
#include "app/games/physics/planting/PlantingHoseScript.h"
#include "app/games/physics/planting/SeedsBagScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace Pemlo::gametest {
namespace {

using PlantingGame::PlantGrowthScript;
using PlantingGame::PlantingCharacter;
using PlantingGame::PlantingFruitScript;
using PlantingGame::PlantingGameManager;
using PlantingGame::PlantingHoseScript;
using PlantingGame::SeedsBagScript;

// Dereferences the lookup unchecked, so a manager must exist; SetUp tests the pointer before its
// first call.
PlantingGameManager& Manager() {
    return *engine::FindObjectOfType<PlantingGameManager>();
}

// Planted bags can still be found in the scene, so they are filtered out here; the size is the
// number left to sow.
std::vector<SeedsBagScript*> WaitingBags() {
    std::vector<SeedsBagScript*> out;
    for (SeedsBagScript* bag : engine::FindObjectsOfType<SeedsBagScript>()) {
        if (!bag->planted()) {
            out.push_back(bag);
        }
    }
    return out;
}

std::vector<PlantingFruitScript*> Fruits() {
    return engine::FindObjectsOfType<PlantingFruitScript>();
}

std::vector<PlantingCharacter*> Characters() {
    return engine::FindObjectsOfType<PlantingCharacter>();
}

PlantingHoseScript* Hose() {
    return engine::FindObjectOfType<PlantingHoseScript>();
}

bool Shown(const std::string& name) {
    engine::GameObject* found = engine::FindGameObject(name);
    return found && found->ActiveInHierarchy();
}

engine::Vector2 SoilScreen() {
    return GameSession::ScreenOf(engine::Vector3{0.0f, -2.3f, 0.0f});
}

class PlantingTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<GameSession>(EMiniGame::PLANTING,
                                                GameSessionOptions{.width = 640, .height = 360});
        ASSERT_TRUE(session->EnterFromCarousel());
        ASSERT_TRUE(session->StepUntil(
            [] {
                // The order matters: the manager is looked up before Manager() dereferences it.
                // Both characters must be there too, as FeedAll indexes the second one.
                return engine::FindObjectOfType<PlantingGameManager>() && Manager().IsLoaded() &&
                       WaitingBags().size() == 2 && Characters().size() == 2;
            },
            600));
        session->Step(2);
    }
    void TearDown() override {
        // The streamed front() is evaluated only when the expectation fails, so it never runs on
        // an empty list.
        EXPECT_TRUE(session->Errors().empty()) << session->Errors().front();
    }

    // Needs two waiting bags. The list is fetched again on each pass because the bag just sown
    // drops out of it, which makes front() the other one.
    void PlantBothBags() {
        for (int i = 0; i < 2; ++i) {
            auto bags = WaitingBags();
            ASSERT_FALSE(bags.empty());
            session->Drag(session->ScreenOf(bags.front()->GetGameObject()), SoilScreen(), 12);
            session->Step(2);
        }
    }
    void Water() {
        ASSERT_TRUE(session->StepUntil(
            [] {
                // The null test comes first because the hose lookup can find nothing. The drag's
                // start is worked out once from the hose's position, so the wait also lasts until
                // its animator is off.
                return Hose() && Hose()->GetGameObject().ActiveInHierarchy() &&
                       Hose()->canSelect() && !Hose()->animator()->Enabled();
            },
            300));
        session->Drag(session->ScreenOf(Hose()->GetGameObject()),
                      GameSession::ScreenOf(engine::Vector3{0.0f, 1.0f, 0.0f}), 12);
    }
    void WaitForFruits() {
        // The size is compared before front() is called, which would be undefined on an empty
        // list.
        ASSERT_TRUE(session->StepUntil(
            [] { return Fruits().size() == 3 && Fruits().front()->canSelect(); }, 600));
    }
    // Feeds whatever fruits are left, even fewer than three. Six turns at most keep a refused
    // fruit from looping forever; nothing is asserted here, so callers check that Fruits() is
    // empty.
    void FeedAll() {
        int turn = 0;
        while (!Fruits().empty() && turn < 6) {
            // Turns alternate between the two characters: three fruits go to 0, 1, 0.
            PlantingCharacter* who = Characters()[static_cast<std::size_t>(turn % 2)];
            session->Drag(session->ScreenOf(Fruits().front()->GetGameObject()),
                          session->ScreenOf(who->GetGameObject()), 12);
            session->Step(2);
            ++turn;
        }
    }

    std::unique_ptr<GameSession> session;
};

// The child sows both bags in the soil, waters them with the hose, and feeds the three fruits of
// the plant to the hero and the animal; the plant goes and two new bags come.
TEST_F(PlantingTest, SowWaterAndFeedToTheNextBags) {
    session->Shot("planting_bags");
    PlantBothBags();
    EXPECT_EQ(Manager().stateMachine.currentState, &Manager().watering());
    Water();
    ASSERT_TRUE(session->StepUntil([] { return Shown("Plant"); }, 60));
    EXPECT_TRUE(Hose()->isWatering());
    WaitForFruits();
    session->Shot("planting_fruits");
    EXPECT_EQ(Manager().stateMachine.currentState, &Manager().feeding());
    // Dropped on no one, a fruit stays where it lands, uneaten.
    PlantingFruitScript* first = Fruits().front();
    const engine::Vector2 nowhere = GameSession::ScreenOf(engine::Vector3{-3.0f, 2.5f, 0.0f});
    session->Drag(session->ScreenOf(first->GetGameObject()), nowhere, 12);
    session->Step(2);
    EXPECT_EQ(Fruits().size(), 3u);
    EXPECT_NEAR(session->ScreenOf(first->GetGameObject()).x, nowhere.x, 2.0f);
    // Read before feeding, because the next set is recognised by this count rising by one.
    const int sets = Manager().setsSpawned();
    FeedAll();
    EXPECT_TRUE(Fruits().empty());
    // Only the sum is checked, not how the three fruits are shared out.
    int eaten = 0;
    for (PlantingCharacter* who : Characters()) {
        eaten += who->eaten();
    }
    EXPECT_EQ(eaten, 3);
    // The state is back to planting before the waits below for the plant to go and the new bags to
    // come, so this state alone does not mean that bags are ready.
    EXPECT_EQ(Manager().stateMachine.currentState, &Manager().planting());
    ASSERT_TRUE(session->StepUntil([] { return !Shown("Plant"); }, 120)) << "the plant collapses";
    ASSERT_TRUE(session->StepUntil([sets] { return Manager().setsSpawned() == sets + 1; }, 300));
    EXPECT_EQ(WaitingBags().size(), 2u);
    ASSERT_TRUE(session->ReturnWithButton());
}

// A bag dropped away from the soil goes home; a planted one cannot be dragged; the first
// planting tips its bag to 285 degrees, the second to 75.
TEST_F(PlantingTest, BagsGoHomeOffTheSoilAndTipOnIt) {
    SeedsBagScript* bag = WaitingBags().front();
    const engine::Vector3 home = bag->GetTransform().Position();
    session->Drag(session->ScreenOf(bag->GetGameObject()),
                  GameSession::ScreenOf(engine::Vector3{0.0f, 3.5f, 0.0f}), 12);
    session->Step(2);
    EXPECT_NEAR(bag->GetTransform().Position().x, home.x, 1e-4f);
    EXPECT_NEAR(bag->GetTransform().Position().y, home.y, 1e-4f);
    EXPECT_FALSE(bag->planted());

    session->Drag(session->ScreenOf(bag->GetGameObject()), SoilScreen(), 12);
    // The tilt is read only after 1.1 s, to give the bag time to turn.
    session->StepSeconds(1.1);
    EXPECT_TRUE(bag->planted());
    // 285 is 360 - 75, so the two bags tip by the same angle to opposite sides.
    EXPECT_NEAR(bag->GetTransform().Rotation().EulerAngles().z, 285.0f, 0.5f);
    const engine::Vector3 tipped = bag->GetTransform().Position();
    session->Drag(session->ScreenOf(tipped), GameSession::ScreenOf(engine::Vector3{4, 3, 0}), 8);
    EXPECT_NEAR(bag->GetTransform().Position().x, tipped.x, 0.01f) << "a planted bag stays";

    // The first bag is planted and no longer listed, so front() is the other one.
    SeedsBagScript* second = WaitingBags().front();
    session->Drag(session->ScreenOf(second->GetGameObject()), SoilScreen(), 12);
    session->StepSeconds(1.1);
    EXPECT_NEAR(second->GetTransform().Rotation().EulerAngles().z, 75.0f, 0.5f);
}

// A small child presses everywhere for a while; the game still goes round after it.
TEST_F(PlantingTest, ARobotChildBreaksNothing) {
    // The return button is spared so that the presses do not leave the game, whose manager the
    // code below needs.
    RobotChild(*session, {.seed = 5,
                          .frames = 2500,
                          .spared = {session->ScreenOf(*GameSession::ReturnButton()), 80.0f}});
    // Finish what the child left, whatever part of the round it is in.
    for (int guard = 0; guard < 6; ++guard) {
        // Each pass looks at the state again and plays the stage it finds; two waiting bags
        // outside feeding and watering end the loop.
        if (Manager().stateMachine.currentState == &Manager().feeding()) {
            FeedAll();
        } else if (Manager().stateMachine.currentState == &Manager().watering()) {
            // Water() asserts that the hose becomes ready, so it is called only if the hose can be
            // taken now; otherwise the pass just waits for fruits.
            if (Hose() && Hose()->GetGameObject().ActiveInHierarchy() && Hose()->canSelect()) {
                Water();
            }
            // The result is ignored on purpose: if the fruits are not ready in time, the next pass
            // judges the state again.
            session->StepUntil([] { return Fruits().size() == 3 && Fruits().front()->canSelect(); },
                               600);
        } else if (WaitingBags().size() == 2) {
            break;
        } else if (!WaitingBags().empty()) {
            PlantBothBags();
        } else {
            // No bag is waiting and no other stage is on, so time is given for the next set to
            // come.
            session->StepSeconds(1.0);
        }
    }
    // Also covers a loop that used up its six passes while the new bags were still on their way.
    ASSERT_TRUE(session->StepUntil([] { return WaitingBags().size() == 2; }, 600));
    PlantBothBags();
    Water();
    WaitForFruits();
    FeedAll();
    EXPECT_TRUE(Fruits().empty());
    ASSERT_TRUE(session->ReturnWithButton());
}

} // namespace
} // namespace Pemlo::gametest
