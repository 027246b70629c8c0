#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/physics/maze/AnimalMazeClickManager.h"
#include "app/games/physics/maze/AnimalMazeManager.h"
#include "app/games/physics/maze/AnimalParentScript.h"
#include "app/games/physics/maze/MazeDraws.h"
#include "app/games/physics/maze/MazeInteractableScript.h"
#include "app/games/physics/maze/MazeMoveCamera.h"
#include "app/games/physics/maze/MazePlayerScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <queue>
#include <random>
#include <set>

namespace Pemlo::gametest {
namespace {

using AnimalMaze::AnimalMazeClickManager;
using AnimalMaze::AnimalMazeManager;
using AnimalMaze::AnimalParentScript;
using AnimalMaze::MazeInteractableScript;
using AnimalMaze::MazeMoveCamera;
using AnimalMaze::MazePlayerScript;

// The pack lays its mazes out on a grid of square cells this wide (world units).
constexpr float kCell = 2.2f;

AnimalMazeManager& Manager() {
    return *AnimalMazeManager::Find();
}

AnimalMazeClickManager& Clicks() {
    return *AnimalMazeClickManager::Find();
}

engine::Vector3 CameraAt() {
    return engine::Camera::Main()->GetTransform().Position();
}

bool Same(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < 1e-10f;
}

engine::Vector2 BabyAt() {
    const engine::Vector3 p = Manager().babyAnimal()->GetTransform().Position();
    return {p.x, p.y};
}

// A cell of the maze's grid, counted from the baby's start.
using Cell = std::pair<int, int>;

engine::Vector2 Centre(const Cell& cell) {
    const engine::Vector2 start = Manager().selectedMazeLayout().playerStartingPos;
    return {start.x + static_cast<float>(cell.first) * kCell,
            start.y + static_cast<float>(cell.second) * kCell};
}

Cell CellOf(engine::Vector2 world) {
    const engine::Vector2 start = Manager().selectedMazeLayout().playerStartingPos;
    return {static_cast<int>(std::lround((world.x - start.x) / kCell)),
            static_cast<int>(std::lround((world.y - start.y) / kCell))};
}

// Whether a wall stands between the centres of two neighbouring cells, as the physics sees it:
// the test's own map of the maze, read from the colliders, not from the pack's plan.
bool Walled(const Cell& a, const Cell& b) {
    const engine::Vector2 from = Centre(a), to = Centre(b);
    const engine::Vector2 dir{(to.x - from.x) / kCell, (to.y - from.y) / kCell};
    for (const auto& hit : engine::Physics2D::RaycastAll(from, dir, kCell, engine::LayerMask{1u})) {
        if (hit.collider && !hit.collider->IsTrigger() &&
            !hit.collider->GetGameObject().GetComponent<AnimalParentScript>()) {
            return true;
        }
    }
    return false;
}

// The free cells from `from` to `to`, by breadth-first search over the grid.
std::vector<Cell> FreePath(const Cell& from, const Cell& to) {
    std::map<Cell, Cell> back{{from, from}};
    std::queue<Cell> todo;
    todo.push(from);
    while (!todo.empty()) {
        const Cell here = todo.front();
        todo.pop();
        if (here == to) {
            break;
        }
        for (const Cell& step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const Cell next{here.first + step.first, here.second + step.second};
            if (std::abs(next.first) > 40 || std::abs(next.second) > 40 || back.count(next) ||
                Walled(here, next)) {
                continue;
            }
            back[next] = here;
            todo.push(next);
        }
    }
    if (!back.count(to)) {
        return {};
    }
    std::vector<Cell> path{to};
    while (path.back() != from) {
        path.push_back(back[path.back()]);
    }
    return {path.rbegin(), path.rend()};
}

// The exit live in the segment the camera shows.
MazeMoveCamera* LiveExit() {
    for (const auto& exit : Manager().cameraTriggers()) {
        if (exit && exit->GetGameObject().ActiveSelf()) {
            return exit.Get();
        }
    }
    return nullptr;
}

class AnimalMazeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.EnterFromCarousel());
        ASSERT_TRUE(WaitForMaze());
        back = engine::Ref<engine::GameObject>(GameSession::ReturnButton());
        ASSERT_TRUE(back);
    }
    void TearDown() override { EXPECT_TRUE(session.Errors().empty()) << session.Errors().front(); }

    bool WaitForMaze() {
        return session.StepUntil([] {
            auto* m = AnimalMazeManager::Find();
            return m && m->IsPlaying();
        });
    }

    // A finger pressed on the baby and moved through the centres of `cells`, lifted at the end
    // or when the drag is dropped (a segment exit, the meeting). Answers the cells reached.
    std::size_t DragThrough(const std::vector<Cell>& cells, int framesPerCell = 7) {
        engine::Vector2 finger = BabyAt();
        engine::Input::InjectTouch(engine::TouchPhase::Began, 0,
                                   GameSession::ScreenOf(engine::Vector3{finger.x, finger.y, 0}));
        session.Step(2);
        EXPECT_TRUE(Clicks().isDragging()) << "the finger took the baby";
        std::size_t reached = 0;
        for (const Cell& cell : cells) {
            const engine::Vector2 to = Centre(cell);
            for (int f = 1; f <= framesPerCell && Clicks().isDragging(); ++f) {
                const float t = static_cast<float>(f) / static_cast<float>(framesPerCell);
                const engine::Vector3 at{finger.x + (to.x - finger.x) * t,
                                         finger.y + (to.y - finger.y) * t, 0.0f};
                engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, GameSession::ScreenOf(at));
                session.Step();
            }
            if (!Clicks().isDragging()) {
                break;
            }
            finger = to;
            session.Step(2);
            ++reached;
        }
        engine::Input::InjectTouch(engine::TouchPhase::Ended, 0,
                                   GameSession::ScreenOf(engine::Vector3{finger.x, finger.y, 0}));
        session.Step(2);
        return reached;
    }

    // Plays the maze on screen to the meeting: a drag along the free cells to the parent in every
    // segment, waiting for the camera after each exit. Answers the segments crossed.
    int PlayToParent() {
        const engine::Vector3 parent = Manager().parentAnimal()->GetTransform().Position();
        const Cell goal = CellOf({parent.x, parent.y});
        int crossed = 0;
        for (int drag = 0; drag < 12 && !Manager().isGameOver(); ++drag) {
            MazeMoveCamera* exit = LiveExit();
            const std::vector<Cell> path = FreePath(CellOf(BabyAt()), goal);
            EXPECT_FALSE(path.empty()) << "the parent can be reached";
            if (path.empty()) {
                return crossed;
            }
            DragThrough({path.begin() + 1, path.end()});
            if (exit && !exit->GetGameObject().ActiveSelf()) {
                return crossed; // should not happen before the camera moved
            }
            if (exit && session.StepUntil(
                            [exit] { return Same(CameraAt(), exit->camDestinationPos()); }, 600)) {
                ++crossed;
                session.Step(2);
            }
        }
        return crossed;
    }

    GameSession session{EMiniGame::ANIMAL_MAZE};
    // The return button, also while it is hidden.
    engine::Ref<engine::GameObject> back;
};

// The child plays maze after maze until it has won one of every size: in each it drags the baby
// along the hedges' free paths, screen after screen, to its parent; the two greet each other, a
// flower grows between them, the camera zooms onto it, the victory plays, and behind the white
// cover the next maze comes with a new pair. The mazes come in three sizes: two, three or four
// screens.
TEST_F(AnimalMazeTest, TheBabyIsDraggedThroughEveryKindOfMazeToItsParent) {
    std::set<int> mazes;
    std::set<std::size_t> sizes;
    const float size = engine::Camera::Main()->OrthographicSize();
    for (int round = 0; round < 8 && sizes.size() < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(WaitForMaze());
        const int segments = static_cast<int>(Manager().cameraTriggers().size()) + 1;
        EXPECT_TRUE(Same(CameraAt(), Manager().selectedMazeLayout().cameraStartingPos));
        EXPECT_FLOAT_EQ(engine::Camera::Main()->OrthographicSize(), size);
        if (round < 3) {
            session.Shot("maze_start_" + std::to_string(Manager().mazeIndex()));
        }
        mazes.insert(Manager().mazeIndex());
        sizes.insert(Manager().cameraTriggers().size() + 1);
        const int laid = Manager().mazesLaidOut();
        EXPECT_EQ(PlayToParent(), segments - 1) << "every exit crossed";
        ASSERT_TRUE(Manager().isGameOver()) << "the baby met its parent";
        // The two face each other.
        const auto* babyPicture =
            Manager().babyAnimal()->GetComponentInChildren<engine::SpriteRenderer>();
        const auto* parentPicture =
            Manager().parentAnimal()->GetComponentInChildren<engine::SpriteRenderer>();
        const bool babyLeft = Manager().babyAnimal()->GetTransform().Position().x <
                              Manager().parentAnimal()->GetTransform().Position().x;
        EXPECT_EQ(babyPicture->FlipX(), babyLeft);
        EXPECT_EQ(parentPicture->FlipX(), !babyLeft);
        // After the meeting the baby cannot be dragged.
        engine::Input::InjectTouch(
            engine::TouchPhase::Began, 0,
            GameSession::ScreenOf(Manager().babyAnimal()->GetTransform().Position()));
        session.Step(2);
        EXPECT_FALSE(Clicks().isDragging());
        engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, {10, 10});
        ASSERT_TRUE(session.StepUntil([] { return Manager().victoryAnimation() != nullptr; }, 300));
        ASSERT_NE(Manager().reunionFlower(), nullptr);
        const engine::Vector3 flower = Manager().reunionFlower()->GetTransform().Position();
        EXPECT_TRUE(Same(CameraAt(), {flower.x, flower.y, -10.0f})) << "zoomed onto the flower";
        EXPECT_FLOAT_EQ(engine::Camera::Main()->OrthographicSize(), size / 1.25f);
        EXPECT_FALSE(back->ActiveInHierarchy());
        if (round == 0) {
            session.StepSeconds(0.6);
            session.Shot("maze_won");
        }
        ASSERT_TRUE(
            session.StepUntil([laid] { return Manager().mazesLaidOut() == laid + 1; }, 600));
        ASSERT_TRUE(WaitForMaze());
        EXPECT_TRUE(back->ActiveInHierarchy());
        EXPECT_EQ(Manager().victoryAnimation(), nullptr);
        EXPECT_EQ(Manager().reunionFlower(), nullptr);
    }
    EXPECT_EQ(mazes.size(), static_cast<std::size_t>(Manager().mazesLaidOut() - 1))
        << "no maze came back";
    EXPECT_EQ(sizes, (std::set<std::size_t>{2, 3, 4}));
    EXPECT_TRUE(session.ReturnWithButton());
}

// Walls stop the baby: a finger dragged straight through a hedge leaves the baby on its side,
// and a drag that starts off the baby moves nothing.
TEST_F(AnimalMazeTest, WallsStopADragThatCutsAcrossAHedge) {
    const Cell start = CellOf(BabyAt());
    std::optional<Cell> behind;
    for (const Cell& step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
        const Cell next{start.first + step.first, start.second + step.second};
        if (Walled(start, next)) {
            behind = next;
            break;
        }
    }
    ASSERT_TRUE(behind) << "the start cell has a hedge beside it";
    const engine::Vector2 from = BabyAt();
    // Off the baby: nothing moves.
    session.Drag(GameSession::ScreenOf(engine::Vector3{from.x + 1.0f, from.y + 0.9f, 0}),
                 GameSession::ScreenOf(engine::Vector3{Centre(*behind).x, Centre(*behind).y, 0}),
                 10);
    session.Step(3);
    EXPECT_NEAR(BabyAt().x, from.x, 1e-3f);
    EXPECT_NEAR(BabyAt().y, from.y, 1e-3f);
    // On the baby, straight across the hedge and beyond, fast.
    const engine::Vector2 far{from.x + (Centre(*behind).x - from.x) * 2.0f,
                              from.y + (Centre(*behind).y - from.y) * 2.0f};
    session.Drag(GameSession::ScreenOf(engine::Vector3{from.x, from.y, 0}),
                 GameSession::ScreenOf(engine::Vector3{far.x, far.y, 0}), 6);
    session.Step(3);
    EXPECT_EQ(CellOf(BabyAt()), start) << "the hedge held the baby";
    const float moved = std::hypot(BabyAt().x - from.x, BabyAt().y - from.y);
    EXPECT_LT(moved, kCell / 2.0f);
}

// The finger's grab keeps its offset from the baby, the baby follows at most 50 units a second,
// it faces the finger, and its trail drops a dot every 2 units and never near an older one.
TEST_F(AnimalMazeTest, TheBabyFollowsTheFingerFacesItAndLeavesATrail) {
    auto* player = Manager().babyAnimal()->GetComponent<MazePlayerScript>();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->isFacingRight());
    const Cell start = CellOf(BabyAt());
    const engine::Vector3 parent = Manager().parentAnimal()->GetTransform().Position();
    const std::vector<Cell> path = FreePath(start, CellOf({parent.x, parent.y}));
    ASSERT_GE(path.size(), 3u);

    // A grab 0.3 right of the centre: the baby keeps that offset from the finger.
    const engine::Vector2 at = BabyAt();
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0,
                               GameSession::ScreenOf(engine::Vector3{at.x + 0.3f, at.y, 0}));
    session.Step(2);
    ASSERT_TRUE(Clicks().isDragging());
    const engine::Vector2 next = Centre(path[1]);
    engine::Input::InjectTouch(engine::TouchPhase::Moved, 0,
                               GameSession::ScreenOf(engine::Vector3{next.x + 0.3f, next.y, 0}));
    // One frame at 60 frames a second: at most 50/60 units.
    session.Step();
    const float firstStep = std::hypot(BabyAt().x - at.x, BabyAt().y - at.y);
    EXPECT_LE(firstStep, 50.0f / 60.0f + 0.05f);
    session.Step(20);
    EXPECT_NEAR(BabyAt().x, next.x, 0.05f);
    EXPECT_NEAR(BabyAt().y, next.y, 0.05f);
    // Facing: a finger over the baby faces it right; 0.3 to its left, left.
    engine::Input::InjectTouch(engine::TouchPhase::Moved, 0,
                               GameSession::ScreenOf(engine::Vector3{next.x, next.y, 0}));
    session.Step(2);
    EXPECT_TRUE(player->isFacingRight());
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 0,
                               GameSession::ScreenOf(engine::Vector3{next.x, next.y, 0}));
    session.Step(2);
    EXPECT_FALSE(Clicks().isDragging());

    // Along the path and back again: dots 2 units apart, none added on the way back.
    const auto dots = [] {
        std::vector<engine::Vector3> out;
        engine::Transform* trail = Manager().dotTrailParentTransform();
        for (std::size_t i = 0; i < trail->ChildCount(); ++i) {
            out.push_back(trail->GetChild(i)->Position());
        }
        return out;
    };
    std::size_t forward = std::min<std::size_t>(path.size() - 1, 4);
    // Stop before an exit or the parent; the path's first cells lie in the first segment.
    DragThrough({path.begin() + 1, path.begin() + static_cast<long>(forward)});
    const auto there = dots();
    EXPECT_GE(there.size(), 1u);
    for (std::size_t i = 0; i < there.size(); ++i) {
        for (std::size_t j = i + 1; j < there.size(); ++j) {
            EXPECT_GE(std::hypot(there[i].x - there[j].x, there[i].y - there[j].y), 2.0f - 1e-3f);
        }
    }
    // Back to the first cell after the start (the start itself was left before any dot was made).
    std::vector<Cell> back(path.begin() + 1, path.begin() + static_cast<long>(forward));
    std::reverse(back.begin(), back.end());
    DragThrough(back);
    EXPECT_EQ(dots().size(), there.size()) << "retracing adds no dots";
}

// The segment camera: only the exit of the segment on screen is live; crossing it drops the drag,
// pushes the baby into the next segment and moves the camera there at 5 units a second, where the
// next exit goes live and the old one dark.
TEST_F(AnimalMazeTest, ASegmentExitPushesTheBabyOnAndTheCameraFollows) {
    ASSERT_FALSE(Manager().cameraTriggers().empty()) << "every maze has two segments or more";
    MazeMoveCamera* exit = LiveExit();
    ASSERT_NE(exit, nullptr);
    int live = 0;
    for (const auto& e : Manager().cameraTriggers()) {
        live += e->GetGameObject().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(e->GetGameObject().ActiveSelf(), Same(CameraAt(), e->startCamPos()));
    }
    EXPECT_EQ(live, 1);
    const engine::Vector3 exitAt = exit->GetTransform().Position();
    const std::vector<Cell> path =
        FreePath(CellOf(BabyAt()), CellOf({exitAt.x + exit->GetPlayerMovementDirection().x,
                                           exitAt.y + exit->GetPlayerMovementDirection().y}));
    ASSERT_FALSE(path.empty());
    const engine::Vector3 before = CameraAt();
    DragThrough({path.begin() + 1, path.end()});
    EXPECT_FALSE(Clicks().isDragging()) << "the exit dropped the drag";
    // The camera heads for the next segment, no faster than 5 units a second per push.
    session.Step(20);
    const engine::Vector3 moving = CameraAt();
    EXPECT_FALSE(Same(moving, before));
    EXPECT_TRUE(exit->GetGameObject().ActiveSelf()) << "live until the camera arrives";
    ASSERT_TRUE(
        session.StepUntil([exit] { return Same(CameraAt(), exit->camDestinationPos()); }, 900));
    session.Step(2);
    EXPECT_FALSE(exit->GetGameObject().ActiveSelf());
    for (const auto& e : Manager().cameraTriggers()) {
        EXPECT_EQ(e->GetGameObject().ActiveSelf(), Same(CameraAt(), e->startCamPos()));
    }
    // The baby stands in the new segment, pushed past the exit in its direction.
    const engine::Vector3 dir = exit->GetPlayerMovementDirection();
    const float past = (BabyAt().x - exitAt.x) * dir.x + (BabyAt().y - exitAt.y) * dir.y;
    EXPECT_GT(past, 1.0f);
    session.Shot("maze_second_segment");
    // A new touch on the baby drags it again.
    engine::Input::InjectTouch(
        engine::TouchPhase::Began, 0,
        GameSession::ScreenOf(Manager().babyAnimal()->GetTransform().Position()));
    session.Step(2);
    EXPECT_TRUE(Clicks().isDragging());
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, {10, 10});
    session.Step(2);
}

// Items lie on the way: each one the baby passes is collected once, with one sparkle left where
// it stood, and never again when the baby comes back; the sparkles and the trail go with the maze,
// and the next maze's items are its own pair's.
TEST_F(AnimalMazeTest, ItemsArePickedUpOnceEachAndGoWithTheirMaze) {
    const auto items = [] {
        std::vector<MazeInteractableScript*> out;
        for (const auto& o : Manager().mazeSpawnedObjects()) {
            if (o && !o->IsDestroyPending()) {
                if (auto* item = o->GetComponentInChildren<MazeInteractableScript>()) {
                    out.push_back(item);
                }
            }
        }
        return out;
    };
    const auto sparkles = [] {
        std::size_t n = 0;
        for (const auto& o : Manager().mazeSpawnedObjects()) {
            n += o && o->Name().find("PickupSparkle") != std::string::npos ? 1 : 0;
        }
        return n;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(WaitForMaze());
        const std::string baby = Manager().babyAnimal()->Name();
        const std::string pair =
            baby.substr(baby.find('_') + 1, baby.find('(') - baby.find('_') - 1);
        const auto laid = items();
        ASSERT_EQ(laid.size(), Manager().selectedMazeLayout().interactableSpawnPoints.size());
        std::set<std::string> kinds;
        for (MazeInteractableScript* item : laid) {
            const std::string name = item->GetTransform().Parent()->GetGameObject().Name();
            EXPECT_NE(name.find("_" + pair + "_"), std::string::npos)
                << name << " belongs to the " << pair << "'s items";
            kinds.insert(name);
        }
        EXPECT_EQ(kinds.size(), laid.size()) << "different items";
        PlayToParent();
        ASSERT_TRUE(Manager().isGameOver());
        session.StepSeconds(1.0);
        EXPECT_EQ(items().size(), 0u) << "every item on the way was collected";
        EXPECT_EQ(sparkles(), laid.size()) << "one sparkle per item";
        const int done = Manager().mazesLaidOut();
        ASSERT_TRUE(
            session.StepUntil([done] { return Manager().mazesLaidOut() == done + 1; }, 600));
        EXPECT_EQ(sparkles(), 0u);
        EXPECT_EQ(Manager().dotTrailParentTransform()->ChildCount(), 0u) << "the trail went too";
        EXPECT_TRUE(engine::FindObjectsOfType<AnimalParentScript>().size() == 1u);
    }
}

// A small child presses everywhere for a while, in several mazes; afterwards the maze still wins.
TEST_F(AnimalMazeTest, TheRobotChildLeavesAMazeThatStillWins) {
    const engine::Vector2 corner = GameSession::ScreenOf(*GameSession::ReturnButton());
    RobotChild(session, {.seed = 7, .frames = 3000, .spared = {corner, 120.0f}});
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    ASSERT_TRUE(
        session.StepUntil([] { return Manager().IsPlaying() || Manager().isGameOver(); }, 1200));
    if (Manager().isGameOver()) {
        const int done = Manager().mazesLaidOut();
        ASSERT_TRUE(session.StepUntil([done] { return Manager().mazesLaidOut() > done; }, 900));
        ASSERT_TRUE(WaitForMaze());
    }
    const int done = Manager().mazesLaidOut();
    PlayToParent();
    EXPECT_TRUE(Manager().isGameOver());
    EXPECT_TRUE(session.StepUntil([] { return Manager().victoryAnimation() != nullptr; }, 300));
    // The return button is back with the next maze.
    ASSERT_TRUE(session.StepUntil([done] { return Manager().mazesLaidOut() > done; }, 900));
    ASSERT_TRUE(WaitForMaze());
    EXPECT_TRUE(session.ReturnWithButton());
}

// The draws of the layout, over a seeded generator.
TEST(MazeDrawsTest, AMazeNeverComesBackWithinTheSixBeforeItAndEveryDrawEnds) {
    struct Case {
        const char* name;
        std::vector<bool> playable;
    };
    const Case cases[] = {
        {"one maze", {true}},
        {"two mazes", {true, true}},
        {"six mazes", std::vector<bool>(6, true)},
        {"seven mazes", std::vector<bool>(7, true)},
        {"eight mazes", std::vector<bool>(8, true)},
        {"eight with two unplayable", {true, false, true, true, true, false, true, true}},
        {"none playable", {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(3);
        const auto random = [&rng](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi - 1)(rng);
        };
        const int playable =
            static_cast<int>(std::count(c.playable.begin(), c.playable.end(), true));
        const std::size_t window = static_cast<std::size_t>(std::min(6, std::max(playable - 1, 0)));
        std::vector<int> recent;
        std::vector<int> drawn;
        for (int i = 0; i < 300; ++i) {
            const int index = AnimalMaze::DrawMazeIndex(recent, c.playable, random);
            if (playable == 0) {
                ASSERT_EQ(index, -1);
                continue;
            }
            ASSERT_GE(index, 0);
            ASSERT_TRUE(c.playable[static_cast<std::size_t>(index)]);
            for (std::size_t back = 1; back <= window && back <= drawn.size(); ++back) {
                ASSERT_NE(index, drawn[drawn.size() - back]) << "draw " << i;
            }
            drawn.push_back(index);
            ASSERT_LE(recent.size(), 6u);
        }
        if (c.playable.size() == 8 && playable == 8) {
            // After six different mazes the seventh is one of the two not played; the first may
            // come back as the eighth.
            bool firstCameBack = false;
            for (std::size_t start = 0; start + 8 <= drawn.size(); start += 8) {
                std::set<int> six(drawn.begin() + static_cast<long>(start),
                                  drawn.begin() + static_cast<long>(start) + 6);
                EXPECT_EQ(six.count(drawn[start + 6]), 0u);
                firstCameBack = firstCameBack || drawn[start + 7] == drawn[start];
            }
            EXPECT_TRUE(firstCameBack);
        }
    }
}

TEST(MazeDrawsTest, ItemsTakeEveryTemplateOnceBeforeAnyRepeats) {
    struct Case {
        int points;
        int templates;
    };
    for (const Case c : {Case{4, 4}, Case{4, 6}, Case{4, 2}, Case{5, 1}, Case{3, 0}, Case{0, 3}}) {
        SCOPED_TRACE(testing::Message() << c.points << " points, " << c.templates << " templates");
        std::mt19937 rng(9);
        const auto random = [&rng](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi - 1)(rng);
        };
        const std::vector<int> kinds =
            AnimalMaze::DrawDistinctCycling(c.points, c.templates, random);
        ASSERT_EQ(kinds.size(), static_cast<std::size_t>(c.templates == 0 ? 0 : c.points));
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            ASSERT_GE(kinds[i], 0);
            ASSERT_LT(kinds[i], c.templates);
            // Within each run of `templates` draws every template comes once.
            const std::size_t run = i / static_cast<std::size_t>(c.templates);
            for (std::size_t j = run * static_cast<std::size_t>(c.templates); j < i; ++j) {
                EXPECT_NE(kinds[j], kinds[i]);
            }
        }
    }
}

} // namespace
} // namespace Pemlo::gametest
