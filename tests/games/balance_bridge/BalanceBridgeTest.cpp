#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/physics/balance_bridge/BalanceLevelGenerator.h"
#include "app/games/physics/balance_bridge/BalancingClickManagerPhysics.h"
#include "app/games/physics/balance_bridge/BalancingGameAnimalAnimator.h"
#include "app/games/physics/balance_bridge/BalancingGameManager.h"
#include "app/games/physics/balance_bridge/BalancingGameManagerPhysics.h"
#include "app/games/physics/balance_bridge/BridgeBalancer.h"
#include "app/games/physics/balance_bridge/WeightContainerScript.h"
#include "app/games/physics/balance_bridge/WeightScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

namespace Pemlo::gametest {
namespace {

using Balancing::BalanceLevelPlan;
using Balancing::BalanceLevelSettings;
using Balancing::BalancingClickManagerPhysics;
using Balancing::BalancingGameManagerPhysics;
using Balancing::WeightContainerScript;
using Balancing::WeightScript;

BalancingGameManagerPhysics& Manager() {
    return *BalancingGameManagerPhysics::Find();
}

// The weights waiting under the spawners, as the child sees them.
std::vector<WeightScript*> Offered() {
    std::vector<WeightScript*> out;
    for (const auto& spawner : Manager().Spawners()) {
        for (std::size_t i = 0; i < spawner->ChildCount(); ++i) {
            engine::GameObject& child = spawner->GetChild(i)->GetGameObject();
            if (auto* weight = child.GetComponent<WeightScript>();
                weight && !child.IsDestroyPending()) {
                out.push_back(weight);
            }
        }
    }
    return out;
}

// The beam's turn, degrees, counter-clockwise positive (left end down).
float Tilt() {
    const float z =
        BalancingGameManagerPhysics::Find()->BridgePivot()->LocalRotation().EulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

engine::Rigidbody2D& PivotBody() {
    return *Manager().BridgePivot()->GetGameObject().GetComponent<engine::Rigidbody2D>();
}

int Total(const WeightContainerScript& container) {
    int sum = 0;
    for (const auto& weight : container.Weights()) {
        if (weight) {
            sum += static_cast<int>(weight->GetWeight());
        }
    }
    return sum;
}

int FreeSlots(const WeightContainerScript& container) {
    int free = 0;
    for (const auto& slot : container.Slots()) {
        free += container.WeightInSlot(*slot) ? 0 : 1;
    }
    return free;
}

// Where each offered weight goes (-1 left, +1 right, 0 stays), found by trying every choice:
// the test's own solver, independent of how the game drew the level.
std::optional<std::vector<int>> Solve(const std::vector<int>& values, int left, int right,
                                      int leftRatio, int rightRatio, int leftFree, int rightFree) {
    const std::size_t n = values.size();
    std::vector<int> side(n, 0);
    std::size_t combos = 1;
    for (std::size_t i = 0; i < n; ++i) {
        combos *= 3;
    }
    for (std::size_t c = 0; c < combos; ++c) {
        std::size_t code = c;
        int l = left, r = right, lf = leftFree, rf = rightFree;
        for (std::size_t i = 0; i < n; ++i) {
            side[i] = static_cast<int>(code % 3) - 1;
            code /= 3;
            if (side[i] < 0) {
                l += values[i];
                --lf;
            } else if (side[i] > 0) {
                r += values[i];
                --rf;
            }
        }
        if (lf >= 0 && rf >= 0 && l * leftRatio == r * rightRatio &&
            std::count(side.begin(), side.end(), 0) != static_cast<long>(n + 1)) {
            return side;
        }
    }
    return std::nullopt;
}

class BalanceBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.EnterFromCarousel());
        ASSERT_TRUE(WaitForLevel());
    }
    void TearDown() override { EXPECT_TRUE(session.Errors().empty()) << session.Errors().front(); }

    bool WaitForLevel() {
        return session.StepUntil([] {
            auto* m = BalancingGameManagerPhysics::Find();
            return m && m->IsLevelReady() && !m->IsCovered() && !m->HasWon() &&
                   BalancingClickManagerPhysics::Find()->IsClickEnabled();
        });
    }

    // Drags a weight onto a free slot of a container, quickly, as a child carries it across.
    void DropOn(WeightScript& weight, WeightContainerScript& container) {
        engine::Collider2D* slot = container.FreeSlot();
        ASSERT_NE(slot, nullptr);
        session.Drag(GameSession::ScreenOf(weight.GetGameObject()),
                     GameSession::ScreenOf(slot->GetGameObject()), 4);
        session.Step(2);
    }

    // Solves the level on screen with drags; answers whether a solution was found.
    bool SolveByDrags() {
        WeightContainerScript& left = *Manager().LeftContainer();
        WeightContainerScript& right = *Manager().RightContainer();
        const std::vector<WeightScript*> offered = Offered();
        std::vector<int> values;
        for (WeightScript* w : offered) {
            values.push_back(static_cast<int>(w->GetWeight()));
        }
        const auto plan = Solve(values, Total(left), Total(right), Manager().LeftRatio(),
                                Manager().RightRatio(), FreeSlots(left), FreeSlots(right));
        if (!plan) {
            return false;
        }
        // The newest weight of a pile lies on top: take them from the top down.
        for (std::size_t i = offered.size(); i-- > 0;) {
            if ((*plan)[i] != 0) {
                DropOn(*offered[i], (*plan)[i] < 0 ? left : right);
            }
        }
        return true;
    }

    GameSession session{EMiniGame::BALANCE_BRIDGE};
};

// The child plays the fixed levels and two generated ones: each time the weights dragged into
// the baskets make weight x ratio equal, the beam comes level, the baby walks across to its
// parent, the victory display plays and the next level is built behind the white cover.
TEST_F(BalanceBridgeTest, EachLevelIsSolvedByDragsAndTheBabyCrossesToItsParent) {
    const int levels = Manager().FixedLevelCount() + 1;
    ASSERT_GE(Manager().FixedLevelCount(), 3);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(level);
        session.StepSeconds(0.4);
        if (level == 2) {
            // The third level moves the pin one unit right: the lever ratios become 5:3.
            EXPECT_EQ(Manager().LeftRatio(), 5);
            EXPECT_EQ(Manager().RightRatio(), 3);
            EXPECT_NEAR(Manager().FulcrumJoint()->WorldConnectedAnchor().x, 1.0f, 1e-3f);
        }
        if (level == 0) {
            session.Shot("balance_bridge_fixed_level");
        }
        if (level == Manager().FixedLevelCount()) {
            session.Shot("balance_bridge_generated_level");
        }
        ASSERT_TRUE(SolveByDrags());
        std::printf("L %d R %d\n", Total(*Manager().LeftContainer()),
                    Total(*Manager().RightContainer()));
        EXPECT_EQ(Manager().LeftWeightValue(), Manager().RightWeightValue());
        ASSERT_TRUE(session.StepUntil([] { return Manager().HasWon(); }, 300));
        EXPECT_NEAR(Tilt(), 0.0f, 1e-3f) << "levelled";
        // The pin body is static while the animals cross; each container's mass is still its
        // weights' sum through the change of body type.
        EXPECT_EQ(PivotBody().BodyType(), engine::RigidbodyType2D::Static);
        for (WeightContainerScript* c : {Manager().LeftContainer(), Manager().RightContainer()}) {
            EXPECT_FLOAT_EQ(c->Body()->Mass(), static_cast<float>(Total(*c)));
        }
        ASSERT_TRUE(session.StepUntil([] { return Manager().HasVictoryAnimation(); }, 400));
        ASSERT_NE(Manager().Baby(), nullptr);
        ASSERT_NE(Manager().Adult(), nullptr);
        EXPECT_NEAR(Manager().Baby()->GetTransform().Position().x,
                    Manager().Adult()->GetTransform().Position().x, 2.5f)
            << "the baby is next to its parent";
        if (level == 0) {
            session.StepSeconds(0.5);
            session.Shot("balance_bridge_won");
        }
        ASSERT_TRUE(
            session.StepUntil([level] { return Manager().LevelCompleted() == level + 1; }, 600));
        ASSERT_TRUE(WaitForLevel());
        EXPECT_FALSE(Manager().HasVictoryAnimation());
        EXPECT_EQ(PivotBody().BodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_FLOAT_EQ(PivotBody().Mass(), 1.0f);
    }
    EXPECT_TRUE(session.ReturnWithButton());
}

// Before the child does anything the first level's fixed rock pulls the left side down through
// the hinge and the left rope; the beam rests against its limit, not level.
TEST_F(BalanceBridgeTest, TheFixedWeightTiltsTheBeamTowardsItsSide) {
    session.StepSeconds(1.5);
    EXPECT_EQ(Total(*Manager().LeftContainer()), 4);
    EXPECT_FLOAT_EQ(Manager().LeftContainer()->Body()->Mass(), 4.0f);
    EXPECT_FLOAT_EQ(Manager().RightContainer()->Body()->Mass(), 0.0f);
    EXPECT_GT(Tilt(), 5.0f) << "left end down";
    EXPECT_LT(Manager().LeftContainer()->GetTransform().Position().y,
              Manager().RightContainer()->GetTransform().Position().y);
    EXPECT_FALSE(Manager().HasWon());
}

// Where a weight is let go decides where it ends, and a slot never holds two weights.
TEST_F(BalanceBridgeTest, DropsPlaceOneWeightPerSlotAndSendTheRestBack) {
    WeightContainerScript& left = *Manager().LeftContainer();
    WeightContainerScript& right = *Manager().RightContainer();
    // The wood on top of its pile: the one a finger on the pile picks up.
    auto wood = [] {
        WeightScript* top = nullptr;
        for (WeightScript* w : Offered()) {
            if (w->GetWeight() == 2.0f) {
                top = w;
            }
        }
        return top;
    };
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        for (WeightContainerScript* c : {&left, &right}) {
            for (const auto& slot : c->Slots()) {
                int held = 0;
                for (std::size_t i = 0; i < slot->GetTransform().ChildCount(); ++i) {
                    held += slot->GetTransform()
                                    .GetChild(i)
                                    ->GetGameObject()
                                    .GetComponent<WeightScript>()
                                ? 1
                                : 0;
                }
                EXPECT_LE(held, 1);
            }
            EXPECT_FLOAT_EQ(c->Body()->Mass(), static_cast<float>(Total(*c)));
        }
        EXPECT_FALSE(BalancingClickManagerPhysics::Find()->IsDragging());
    };
    engine::Collider2D& fixedSlot = *left.Slots()[0];
    WeightScript* fixedRock = left.WeightInSlot(fixedSlot);
    ASSERT_NE(fixedRock, nullptr);
    ASSERT_FALSE(fixedRock->IsInteractable());

    // A press on the fixed rock picks nothing up.
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0,
                               GameSession::ScreenOf(fixedRock->GetGameObject()));
    session.Step(2);
    EXPECT_FALSE(BalancingClickManagerPhysics::Find()->IsDragging());
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 0,
                               GameSession::ScreenOf(fixedRock->GetGameObject()));
    session.Step(2);

    // Onto the fixed rock's slot: the rock stays, the wood takes the next free slot.
    WeightScript* first = wood();
    ASSERT_NE(first, nullptr);
    session.Drag(GameSession::ScreenOf(first->GetGameObject()),
                 GameSession::ScreenOf(fixedSlot.GetGameObject()), 4);
    session.Step(2);
    EXPECT_EQ(left.WeightInSlot(fixedSlot), fixedRock);
    EXPECT_EQ(first->GetContainer(), &left);
    EXPECT_EQ(Total(left), 6);
    check("onto the fixed weight");

    // Onto the slot the first wood holds: the first goes back to its spawner.
    engine::Collider2D* taken = nullptr;
    for (const auto& slot : left.Slots()) {
        if (left.WeightInSlot(*slot) == first) {
            taken = slot.Get();
        }
    }
    ASSERT_NE(taken, nullptr);
    WeightScript* second = wood();
    ASSERT_NE(second, nullptr);
    session.Drag(GameSession::ScreenOf(second->GetGameObject()),
                 GameSession::ScreenOf(taken->GetGameObject()), 4);
    session.Step(2);
    EXPECT_EQ(left.WeightInSlot(*taken), second);
    EXPECT_FALSE(first->IsInContainer());
    EXPECT_EQ(first->GetTransform().Parent(), first->Spawner());
    EXPECT_EQ(Total(left), 6);
    check("onto an occupied slot");

    // The first wood onto the right, then the second across onto the very same slot: the first
    // goes home rather than sharing it.
    session.StepSeconds(0.5);
    DropOn(*first, right);
    ASSERT_EQ(first->GetContainer(), &right);
    engine::Collider2D* rightSlot = nullptr;
    for (const auto& slot : right.Slots()) {
        if (right.WeightInSlot(*slot) == first) {
            rightSlot = slot.Get();
        }
    }
    ASSERT_NE(rightSlot, nullptr);
    session.StepSeconds(0.5);
    session.Drag(GameSession::ScreenOf(second->GetGameObject()),
                 GameSession::ScreenOf(rightSlot->GetGameObject()), 4);
    session.Step(2);
    EXPECT_EQ(right.WeightInSlot(*rightSlot), second);
    EXPECT_FALSE(first->IsInContainer());
    EXPECT_EQ(Total(left), 4);
    EXPECT_EQ(Total(right), 2);
    check("from container to container");

    // Out of a container onto the open ground: back to its spawner, the mass with it.
    session.StepSeconds(0.5);
    session.Drag(GameSession::ScreenOf(second->GetGameObject()),
                 GameSession::ScreenOf(engine::Vector3(0.0f, -2.2f, 0.0f)), 4);
    session.Step(2);
    EXPECT_FALSE(second->IsInContainer());
    EXPECT_EQ(second->GetTransform().Parent(), second->Spawner());
    EXPECT_EQ(Total(right), 0);
    check("out to the ground");

    // A cancelled touch is a lift without effect.
    WeightScript* third = wood();
    ASSERT_NE(third, nullptr);
    session.Drag(GameSession::ScreenOf(third->GetGameObject()),
                 GameSession::ScreenOf(right.FreeSlot()->GetGameObject()), 4, 0,
                 engine::TouchPhase::Canceled);
    session.Step(2);
    EXPECT_FALSE(third->IsInContainer());
    EXPECT_EQ(third->GetTransform().Parent(), third->Spawner());
    EXPECT_EQ(Total(right), 0);
    check("cancelled");
    EXPECT_FALSE(Manager().HasWon());
}

// A small child presses everywhere for a while; afterwards every weight it left in a basket is
// carried out again, and the level still wins.
TEST_F(BalanceBridgeTest, TheRobotChildLeavesAGameThatStillWins) {
    const engine::Vector2 corner = GameSession::ScreenOf(*GameSession::ReturnButton());
    RobotChild(session, {.seed = 5, .frames = 2500, .spared = {corner, 120.0f}});
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    ASSERT_TRUE(WaitForLevel());
    for (WeightContainerScript* c : {Manager().LeftContainer(), Manager().RightContainer()}) {
        for (int guard = 0; guard < 8; ++guard) {
            WeightScript* last = nullptr;
            for (const auto& w : c->Weights()) {
                if (w && w->IsInteractable()) {
                    last = w.Get();
                }
            }
            if (!last) {
                break;
            }
            session.Drag(GameSession::ScreenOf(last->GetGameObject()),
                         GameSession::ScreenOf(engine::Vector3(0.0f, -2.2f, 0.0f)), 4);
            session.Step(3);
        }
    }
    ASSERT_TRUE(SolveByDrags());
    EXPECT_TRUE(session.StepUntil([] { return Manager().HasWon(); }, 300));
    EXPECT_TRUE(session.ReturnWithButton());
}

// Generated levels: a thousand draws for each setting, each balanced by the test's own solver
// with only the weights offered and the slots there are.
TEST(BalanceLevelGeneratorTest, EveryGeneratedLevelCanBeBalancedWithTheWeightsOffered) {
    struct Case {
        const char* name;
        int variety;
        int ratio;
        bool randomFulcrum;
        bool weightsAsTargets;
        bool fillBoth;
    };
    const Case cases[] = {
        {"adjustable, lightest only", 1, 4, false, false, true},
        {"adjustable, moving fulcrum", 2, 4, true, false, true},
        {"adjustable, odd ratios", 4, 3, true, false, false},
        {"weights as targets", 1, 4, false, true, true},
        {"weights as targets, every type", 4, 4, true, true, true},
        // A fulcrum shift as long as the arm would leave one side without a lever (a ratio of 0).
        {"arm of one", 2, 1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(17);
        auto random = [&rng](int lo, int hi) {
            return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi - 1)(rng);
        };
        BalanceLevelSettings s;
        s.weightValues = {2, 4, 6, 8};
        s.weightVariety = c.variety;
        s.defaultRatio = c.ratio;
        s.randomFulcrumPosition = c.randomFulcrum;
        s.beamPivotRandomRange = 1;
        s.useWeightsAsTargets = c.weightsAsTargets;
        s.fillBothContainers = c.fillBoth;
        s.slotsPerContainer = 4;
        for (int seed = 0; seed < 1000; ++seed) {
            const BalanceLevelPlan plan = Balancing::GenerateBalanceLevel(s, random);
            ASSERT_GE(plan.leftRatio, 1);
            ASSERT_GE(plan.rightRatio, 1);
            ASSERT_EQ(plan.leftRatio + plan.rightRatio, 2 * c.ratio);
            if (!c.weightsAsTargets) {
                ASSERT_GE(plan.adjustableValue, 1);
                ASSERT_LE(plan.adjustableValue, s.maxWeight);
                ASSERT_NE(static_cast<float>(plan.adjustableValue), s.prevWeightValue)
                    << "never the previous level's weight";
                s.prevWeightValue = static_cast<float>(plan.adjustableValue);
            }
            auto sum = [&](const std::vector<int>& types) {
                int total = 0;
                for (int t : types) {
                    EXPECT_GE(t, 0);
                    EXPECT_LT(t, c.variety);
                    total += s.weightValues[static_cast<std::size_t>(t)];
                }
                return total;
            };
            const int used = sum(plan.usedFixed) + plan.adjustableValue;
            const int other = sum(plan.otherFixed);
            const int usedRatio = plan.leftUsed ? plan.leftRatio : plan.rightRatio;
            const int otherRatio = plan.leftUsed ? plan.rightRatio : plan.leftRatio;
            ASSERT_NE(used * usedRatio, other * otherRatio)
                << "not balanced before the child plays";
            std::vector<int> offered;
            for (int t : plan.counterWeights) {
                offered.push_back(s.weightValues[static_cast<std::size_t>(t)]);
            }
            for (int t : plan.usedExtra) {
                offered.push_back(s.weightValues[static_cast<std::size_t>(t)]);
            }
            ASSERT_LE(offered.size(), 9u);
            const int usedFree = 4 - static_cast<int>(plan.usedFixed.size());
            const int otherFree = 4 - static_cast<int>(plan.otherFixed.size());
            const int left = plan.leftUsed ? used : other;
            const int right = plan.leftUsed ? other : used;
            ASSERT_TRUE(Solve(offered, left, right, plan.leftRatio, plan.rightRatio,
                              plan.leftUsed ? usedFree : otherFree,
                              plan.leftUsed ? otherFree : usedFree))
                << "seed " << seed << ": " << left << " x " << plan.leftRatio << " against "
                << right << " x " << plan.rightRatio;
        }
    }
}

// The edge the game's ramp starts from: ratios 4:4 and one 2 kg weight fixed as the target.
TEST(BalanceLevelGeneratorTest, ATwoKilogramTargetAtFourToFourAsksForTwoKilograms) {
    BalanceLevelSettings s;
    s.weightValues = {2, 4, 6, 8};
    s.useWeightsAsTargets = true;
    s.fillBothContainers = false;
    auto random = [](int lo, int) { return lo; };
    const BalanceLevelPlan plan = Balancing::GenerateBalanceLevel(s, random);
    EXPECT_EQ(plan.usedFixed, std::vector<int>{0});
    EXPECT_EQ(plan.target, 8);
    EXPECT_TRUE(plan.usedExtra.empty());
    EXPECT_EQ(plan.counterWeights, std::vector<int>{0});
}

// The joint-less bridge, opened with the button in the corner: the child fills the right basket
// until both sides weigh the same, the baskets glide level, the hero crosses, the victory plays
// and the next level follows; the button leads back to the bridge on its hinge.
TEST_F(BalanceBridgeTest, TheJointlessBridgeOpensFromItsButtonAndWinsItsLevels) {
    using Balancing::BalancingGameManager;
    engine::GameObject* other = engine::FindGameObject("ButtonOtherBridge");
    ASSERT_NE(other, nullptr);
    session.Tap(*other);
    ASSERT_TRUE(session.StepUntil(
        [] {
            auto* m = BalancingGameManager::Find();
            return m && m->IsLevelReady() && !SceneTransitionLoadingPanel::IsTransitionRunning();
        },
        1200));
    EXPECT_EQ(test::ActiveSceneName(), "Scene_BalanceBridgeClassic");
    for (int level = 0; level < BalancingGameManager::Find()->FixedLevelCount() + 1; ++level) {
        SCOPED_TRACE(level);
        BalancingGameManager& m = *BalancingGameManager::Find();
        ASSERT_TRUE(session.StepUntil([] {
            auto* g = BalancingGameManager::Find();
            return g->IsLevelReady() && !g->IsCovered() && !g->Balancer()->IsMoving();
        }));
        if (level == 0) {
            session.Shot("balance_bridge_classic");
        }
        std::vector<WeightScript*> offered;
        for (const auto& spawner : m.Spawners()) {
            for (std::size_t i = 0; i < spawner->ChildCount(); ++i) {
                if (auto* w = spawner->GetChild(i)->GetGameObject().GetComponent<WeightScript>()) {
                    offered.push_back(w);
                }
            }
        }
        std::vector<int> values;
        for (WeightScript* w : offered) {
            values.push_back(static_cast<int>(w->GetWeight()));
        }
        const auto plan = Solve(values, Total(*m.LeftContainer()), Total(*m.RightContainer()), 1, 1,
                                FreeSlots(*m.LeftContainer()), FreeSlots(*m.RightContainer()));
        ASSERT_TRUE(plan);
        for (std::size_t i = offered.size(); i-- > 0;) {
            if ((*plan)[i] != 0) {
                WeightContainerScript& c =
                    (*plan)[i] < 0 ? *m.LeftContainer() : *m.RightContainer();
                session.StepUntil([&m] { return !m.Balancer()->IsMoving(); }, 200);
                session.Drag(GameSession::ScreenOf(offered[i]->GetGameObject()),
                             GameSession::ScreenOf(c.FreeSlot()->GetGameObject()), 4);
                session.Step(2);
            }
        }
        EXPECT_EQ(m.Balancer()->LeftValue(), m.Balancer()->RightValue());
        ASSERT_TRUE(session.StepUntil([] { return BalancingGameManager::Find()->HasWon(); }, 400));
        EXPECT_NEAR(m.LeftContainer()->GetTransform().Position().y,
                    m.RightContainer()->GetTransform().Position().y, 1e-4f)
            << "level";
        EXPECT_TRUE(m.HasVictoryAnimation());
        ASSERT_TRUE(session.StepUntil(
            [level] { return BalancingGameManager::Find()->LevelCompleted() == level + 1; }, 600));
    }
    engine::GameObject* back = engine::FindGameObject("ButtonOtherBridge");
    ASSERT_NE(back, nullptr);
    session.Tap(*back);
    ASSERT_TRUE(session.StepUntil(
        [] {
            return BalancingGameManagerPhysics::Find() != nullptr &&
                   SceneTransitionLoadingPanel::GetInstance() == nullptr;
        },
        1200));
    EXPECT_EQ(test::ActiveSceneName(), "Scene_BalanceBridge");
    ASSERT_TRUE(WaitForLevel());
    EXPECT_TRUE(session.ReturnWithButton());
}
} // namespace
} // namespace Pemlo::gametest
