#include "app/core/kit/VictoryAnimation.h"
#include "app/core/save/SaveData_v01.h"
#include "app/games/physics/ocean/OceanCleanupGameManager.h"
#include "app/games/physics/ocean/ScoreScript.h"
#include "app/games/physics/ocean/SubmarineController.h"
#include "app/games/physics/ocean/TimerScript.h"
#include "app/games/physics/ocean/TrashObject.h"
#include "app/games/physics/ocean/TrashObjectPool.h"
#include "app/games/physics/ocean/TrashSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace Pemlo::gametest {
namespace {

using OceanCleanup::OceanCleanupGameManager;
using OceanCleanup::ScoreScript;
using OceanCleanup::SubmarineController;
using OceanCleanup::TimerScript;
using OceanCleanup::TrashObject;
using OceanCleanup::TrashObjectPool;
using OceanCleanup::TrashSpawner;

OceanCleanupGameManager& Manager() {
    return *OceanCleanupGameManager::Find();
}

engine::GameObject& Named(const std::string& name) {
    engine::GameObject* found = engine::FindGameObject(name);
    if (!found) {
        throw std::runtime_error("no active object " + name);
    }
    return *found;
}

bool Shown(const std::string& name) {
    engine::GameObject* found = engine::FindGameObject(name);
    return found && found->ActiveInHierarchy();
}

std::string TextOf(const std::string& name) {
    return Named(name).GetComponent<engine::Text>()->GetText();
}

SubmarineController* Submarine() {
    engine::GameObject* sub = Manager().drimmelSubmarineGO();
    return sub ? sub->GetComponent<SubmarineController>() : nullptr;
}

// The end screen, once the white cover over it has gone (it takes taps until then).
bool EndScreenUncovered() {
    return Shown("EndScreen") && !Shown("WhiteScreen");
}

bool Released() {
    SubmarineController* sub = Submarine();
    return sub && sub->GetGameObject().ActiveInHierarchy() && !sub->startDelay();
}

engine::Vector3 SubmarineAt() {
    return Submarine()->GetTransform().Position();
}

int StoredBest(int level) {
    return OceanCleanupGameManager::StoredHighscore(level);
}

struct Level {
    const char* name;
    int index;
};

class OceanTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A small screen keeps the software renderer quick; the game fits any size.
        session = std::make_unique<GameSession>(EMiniGame::OCEAN_CLEANUP,
                                                GameSessionOptions{.width = 640, .height = 360});
        ASSERT_TRUE(session->EnterFromCarousel());
        ASSERT_TRUE(session->StepUntil([] {
            return OceanCleanupGameManager::Find() && Manager().IsLoaded() &&
                   Shown("DifficultyMenu");
        }));
    }
    void TearDown() override {
        EXPECT_TRUE(session->Errors().empty()) << session->Errors().front();
    }

    void ChooseDifficulty(int level) {
        // Short rounds keep the tests quick; the scene's rounds last 40 s.
        Manager().timer()->SetTimeSet(kRoundSeconds);
        session->Tap(Named("Difficulty" + std::to_string(level)));
        ASSERT_TRUE(session->StepUntil(Released, 300)) << "the submarine is never released";
    }

    // Counts each piece the submarine takes, once per trip through the water.
    void Observe() {
        for (TrashObject* trash : engine::FindObjectsOfType<TrashObject>(true)) {
            const bool taken = trash->collected() && trash->GetGameObject().ActiveInHierarchy();
            if (taken && !seen.contains(trash)) {
                ++collected;
                seen.insert(trash);
            } else if (!trash->collected()) {
                seen.erase(trash);
            }
        }
    }
    void StepObserved(int frames) {
        for (int i = 0; i < frames; ++i) {
            session->Step(1);
            Observe();
        }
    }
    // A finger pressed at `from`, moved to `to` in `frames` even steps, then lifted.
    void Swipe(engine::Vector2 from, engine::Vector2 to, int frames) {
        engine::Input::InjectTouch(engine::TouchPhase::Began, 0, from);
        StepObserved(1);
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            engine::Input::InjectTouch(
                engine::TouchPhase::Moved, 0,
                {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            StepObserved(1);
        }
        engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, to);
        StepObserved(1);
    }

    // Steers the submarine under the nearest falling piece, the way a child follows it with a
    // finger, until the countdown runs out; counts the pieces the submarine took.
    void ChaseTrashUntilTimeUp() {
        auto* countdown = Manager().timer();
        int guard = 0;
        while (!Manager().stoppedLevel && ++guard < 4000) {
            const engine::Vector3 sub = SubmarineAt();
            TrashObject* nearest = nullptr;
            float best = 1e9f;
            for (TrashObject* trash : engine::FindObjectsOfType<TrashObject>()) {
                const engine::Vector3 p = trash->GetTransform().Position();
                if (trash->collected() || p.y > 1.5f || p.y < -3.4f) {
                    continue;
                }
                const float d = std::abs(p.x - sub.x) + std::abs(p.y - sub.y) * 0.3f;
                if (d < best) {
                    best = d;
                    nearest = trash;
                }
            }
            if (!nearest) {
                // The first touch starts the round; a still finger steers nothing.
                const engine::Vector2 at = session->ScreenOf(sub);
                Swipe(at, at, 1);
                StepObserved(2);
                continue;
            }
            engine::Vector3 aim = nearest->GetTransform().Position();
            aim.y = std::max(aim.y - 0.6f, -3.0f);
            const engine::Vector2 from = session->ScreenOf(sub);
            const engine::Vector2 to = session->ScreenOf(aim);
            const float pixels = std::hypot(to.x - from.x, to.y - from.y);
            const int frames = std::clamp(static_cast<int>(pixels / 16.0f), 1, 8);
            Swipe(from, to, frames);
        }
        ASSERT_TRUE(countdown != nullptr);
        StepObserved(12);
    }

    static constexpr float kRoundSeconds = 15.0f;

    std::unique_ptr<GameSession> session;
    int collected = 0;
    std::set<TrashObject*> seen;
};

class OceanRoundTest : public OceanTest, public ::testing::WithParamInterface<Level> {};

// The child picks a difficulty, starts the boat with a first touch, follows the falling trash
// until the time is up; the win plays, the end screen shows the round's score and the
// difficulty's best, which the save record keeps, and the menu comes back with it.
TEST_P(OceanRoundTest, ARoundPlaysToTheEndScreenAndKeepsTheBestScore) {
    const Level level = GetParam();
    EXPECT_EQ(TextOf("Best" + std::to_string(level.index)), " 0");
    ChooseDifficulty(level.index);
    EXPECT_FALSE(Shown("DifficultyMenu"));
    EXPECT_TRUE(Shown("GameUI"));
    EXPECT_TRUE(Shown("TouchOnce")) << "the prompt asks for the first touch";
    ChaseTrashUntilTimeUp();
    session->Shot(std::string("ocean_round_") + level.name);
    const int score = ScoreScript::Instance()->score;
    EXPECT_GT(score, 2) << "a child following the trash collects some";
    EXPECT_EQ(score, collected) << "one point per piece taken";
    EXPECT_EQ(Manager().difficultyLevel, level.index);
    EXPECT_TRUE(session->StepUntil([] { return Manager().HasVictoryAnimation(); }, 120));
    EXPECT_TRUE(session->StepUntil([] { return Shown("EndScreen"); }, 400));
    EXPECT_TRUE(Shown("HighScoreBackground"));
    EXPECT_FALSE(Shown("PlayBackground"));
    session->Step(3);
    session->Shot(std::string("ocean_end_") + level.name);
    EXPECT_EQ(TextOf("RoundScore"), " " + std::to_string(score));
    EXPECT_EQ(TextOf("BestScore"), " " + std::to_string(score));
    EXPECT_EQ(StoredBest(level.index), score);
    for (int other = 0; other < 3; ++other) {
        if (other != level.index) {
            EXPECT_EQ(StoredBest(other), 0) << "only the round's difficulty is compared";
        }
    }
    EXPECT_TRUE(session->StepUntil([] { return !Manager().HasVictoryAnimation(); }, 120));

    session->Tap(Named("ButtonMenu"));
    ASSERT_TRUE(session->StepUntil([] { return Shown("DifficultyMenu"); }, 60));
    EXPECT_FALSE(Shown("EndScreen"));
    EXPECT_TRUE(Shown("PlayBackground"));
    EXPECT_EQ(TextOf("Best" + std::to_string(level.index)), " " + std::to_string(score));
    for (TrashObject* trash : engine::FindObjectsOfType<TrashObject>()) {
        ADD_FAILURE() << "a piece is still in the water: " << trash->GetGameObject().Name();
    }
    ASSERT_TRUE(session->ReturnWithButton());
}

INSTANTIATE_TEST_SUITE_P(Difficulties, OceanRoundTest,
                         ::testing::Values(Level{"easy", 0}, Level{"medium", 1}, Level{"hard", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// At time-up every piece goes back to the pool and nothing more falls.
TEST_F(OceanTest, TimeUpTakesEveryPieceBackAndStopsTheBoat) {
    ChooseDifficulty(2);
    session->Tap(session->ScreenOf(SubmarineAt()));
    ASSERT_TRUE(session->StepUntil([] { return Manager().trashSpawner()->drops() >= 3; }, 600));
    ChaseTrashUntilTimeUp();
    session->Step(2);
    EXPECT_TRUE(engine::FindObjectsOfType<TrashObject>().empty());
    auto* spawner = Manager().trashSpawner();
    const int drops = spawner->drops();
    session->Step(120);
    EXPECT_EQ(spawner->drops(), drops);
    EXPECT_TRUE(engine::FindObjectsOfType<TrashObject>().empty());
    EXPECT_TRUE(Manager().stoppedLevel);
    EXPECT_FALSE(Manager().timer()->timeIsRunning());
}

// The submarine waits grey for its release; then a finger moving more than 12 pixels in a frame
// steers it, a slower one or a still one does not; it stays inside its water.
TEST_F(OceanTest, TheSubmarineFollowsASwipeOnlyPastTheThreshold) {
    ChooseDifficulty(0);
    const engine::Vector2 home = session->ScreenOf(SubmarineAt());
    struct Case {
        float step;
        bool moves;
    };
    for (const Case c : {Case{6.0f, false}, Case{12.0f, false}, Case{12.5f, true}}) {
        const engine::Vector3 before = SubmarineAt();
        engine::Input::InjectTouch(engine::TouchPhase::Began, 0, home);
        session->Step(1);
        for (int i = 1; i <= 6; ++i) {
            engine::Input::InjectTouch(engine::TouchPhase::Moved, 0,
                                       {home.x + c.step * static_cast<float>(i), home.y});
            session->Step(1);
        }
        engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, {home.x + c.step * 6.0f, home.y});
        session->Step(2);
        EXPECT_EQ(SubmarineAt().x != before.x, c.moves) << "a step of " << c.step << " px";
    }
    // Far past the edges it stops at the limits.
    session->Drag(home, {5.0f, 535.0f}, 20);
    EXPECT_NEAR(SubmarineAt().x, -6.0f, 0.05f);
    EXPECT_NEAR(SubmarineAt().y, -0.5999999f, 0.05f);
    session->Drag(session->ScreenOf(SubmarineAt()), {955.0f, 5.0f}, 30);
    EXPECT_NEAR(SubmarineAt().x, 6.0f, 0.05f);
    EXPECT_NEAR(SubmarineAt().y, -3.0f, 0.05f);
}

// The arrows are grey until the submarine is free; held, they drive it sideways at its home
// height; at the edge it stops.
TEST_F(OceanTest, TheArrowButtonsSteerWhileHeld) {
    session->Tap(Named("Difficulty1"));
    session->Step(20);
    EXPECT_FALSE(Named("IG_ButtonRight").GetComponent<engine::Button>()->Interactable());
    ASSERT_TRUE(session->StepUntil(Released, 300));
    ASSERT_TRUE(session->StepUntil(
        [] { return Named("IG_ButtonRight").GetComponent<engine::Button>()->Interactable(); },
        120));
    auto hold = [this](const std::string& name, int frames) {
        const engine::Vector2 at = session->ScreenOf(Named(name));
        engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
        session->Step(1);
        for (int i = 0; i < frames; ++i) {
            engine::Input::InjectTouch(engine::TouchPhase::Stationary, 0, at);
            session->Step(1);
        }
        engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, at);
        session->Step(2);
    };
    const float start = SubmarineAt().x;
    hold("IG_ButtonRight", 10);
    const float right = SubmarineAt().x;
    EXPECT_GT(right, start + 1.0f);
    EXPECT_NEAR(SubmarineAt().y, -2.0f, 0.01f);
    session->Step(10);
    EXPECT_EQ(SubmarineAt().x, right) << "a lifted finger stops it";
    hold("IG_ButtonLeft", 10);
    EXPECT_LT(SubmarineAt().x, right - 1.0f);
    hold("IG_ButtonRight", 200);
    EXPECT_NEAR(SubmarineAt().x, 6.0f, 0.01f);
}

// However the submarine's two colliders touch a piece, and however often it comes back within
// the 0.2 s, the piece scores once and is queued once.
TEST_F(OceanTest, EachPieceIsCountedOnce) {
    ChooseDifficulty(0);
    const engine::Vector2 home = session->ScreenOf(SubmarineAt());
    session->Tap(home);
    ASSERT_TRUE(
        session->StepUntil([] { return !engine::FindObjectsOfType<TrashObject>().empty(); }, 600));
    TrashObject* piece = engine::FindObjectsOfType<TrashObject>().front();
    TrashObjectPool* pool = TrashObjectPool::Instance();
    ASSERT_NE(pool, nullptr);
    // Wait under the piece's path, then leave and come back while its point is pending.
    const engine::Vector3 p = piece->GetTransform().Position();
    Swipe(home, session->ScreenOf({p.x, -1.0f, 0.0f}), 4);
    ASSERT_TRUE(session->StepUntil([piece] { return piece->collected(); }, 300));
    const engine::Vector2 under = session->ScreenOf(SubmarineAt());
    Swipe(under, {under.x + 100.0f, under.y}, 3);
    Swipe({under.x + 100.0f, under.y}, under, 3);
    ASSERT_TRUE(session->StepUntil([piece] { return !piece->GetGameObject().ActiveSelf(); }, 60));
    session->Step(20);
    EXPECT_EQ(ScoreScript::Instance()->score, 1);
    EXPECT_LE(pool->QueuedCount("Trash"), pool->MadeCount());
    // A piece given back twice (the cleaner and its own return) waits once.
    const std::size_t queued = pool->QueuedCount("Trash");
    pool->ReturnToPool("Trash", piece->GetGameObject());
    EXPECT_EQ(pool->QueuedCount("Trash"), queued);
}

// The best scores are in the save file, so a new run of the app shows them; clearing them
// writes the file at once.
TEST_F(OceanTest, BestScoresSurviveARestartAndClearingThemIsSaved) {
    ChooseDifficulty(0);
    ChaseTrashUntilTimeUp();
    const int score = ScoreScript::Instance()->score;
    ASSERT_GT(score, 0);
    ASSERT_TRUE(session->StepUntil(EndScreenUncovered, 400));
    session->Tap(Named("ButtonMenu"));
    ASSERT_TRUE(session->StepUntil([] { return Shown("DifficultyMenu"); }, 60));
    auto fileBest = [](int level) {
        SaveData_v01::ReleaseInstance();
        auto record = SaveData_v01::Load();
        return record && record->highScore() ? (*record->highScore())[level] : -1;
    };
    EXPECT_EQ(fileBest(0), score);
    EXPECT_EQ(TextOf("Best0"), " " + std::to_string(score));

    session->Tap(Named("ClearHighscores"));
    EXPECT_EQ(TextOf("Best0"), " 0");
    EXPECT_EQ(fileBest(0), 0) << "the cleared scores are written";
    ASSERT_TRUE(session->ReturnWithButton());
}

// A small child presses everywhere during rounds of each difficulty; the game keeps working and
// still plays a round to its end screen afterwards.
class OceanRobotTest : public OceanTest, public ::testing::WithParamInterface<Level> {};

TEST_P(OceanRobotTest, ARobotChildBreaksNothing) {
    const Level level = GetParam();
    ChooseDifficulty(level.index);
    RobotChild(*session, {.seed = static_cast<std::uint32_t>(7 + level.index),
                          .frames = 2000,
                          .spared = {session->ScreenOf(*GameSession::ReturnButton()), 80.0f}});
    // Wherever the child left it: a round waiting for its first touch or under way is played
    // out, an end screen left for the menu.
    for (int turn = 0; turn < 4 && !Shown("DifficultyMenu"); ++turn) {
        if (Released() && !Manager().stoppedLevel) {
            ChaseTrashUntilTimeUp();
        }
        if (!session->StepUntil([] { return EndScreenUncovered() || Shown("DifficultyMenu"); },
                                600)) {
            continue;
        }
        if (EndScreenUncovered()) {
            session->Tap(Named("ButtonMenu"));
            session->Step(5);
        }
    }
    ASSERT_TRUE(Shown("DifficultyMenu")) << "the game is stuck";
    ChooseDifficulty(level.index);
    ChaseTrashUntilTimeUp();
    EXPECT_GT(ScoreScript::Instance()->score, 0);
    ASSERT_TRUE(session->StepUntil(EndScreenUncovered, 400));
    ASSERT_TRUE(session->ReturnWithButton());
}

INSTANTIATE_TEST_SUITE_P(Difficulties, OceanRobotTest,
                         ::testing::Values(Level{"easy", 0}, Level{"medium", 1}, Level{"hard", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Pemlo::gametest
