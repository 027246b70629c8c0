#include "app/core/kit/VictoryAnimation.h"
#include "app/games/physics/cleanup/CleanUpClickManager.h"
#include "app/games/physics/cleanup/CleanUpManager.h"
#include "app/games/physics/cleanup/GarbageTruckScript.h"
#include "app/games/physics/cleanup/LineRendererBending.h"
#include "app/games/physics/cleanup/LineRendererBulgeScript.h"
#include "app/games/physics/cleanup/TrashInteractableScript.h"
#include "app/games/physics/cleanup/VacuumHeadScript.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/AudioHandler.h"
#include "framework/audio/SingleSourceChannel.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace Pemlo::gametest {
namespace {

using CleanUp::CleanUpManager;
using CleanUp::LineRendererBending;
using CleanUp::LineRendererBulgeScript;
using CleanUp::TrashInteractableScript;
using CleanUp::VacuumHeadScript;

CleanUpManager& Manager() {
    return *engine::FindObjectOfType<CleanUpManager>();
}

std::vector<TrashInteractableScript*> Trash() {
    return engine::FindObjectsOfType<TrashInteractableScript>();
}

VacuumHeadScript* Head() {
    return engine::FindObjectOfType<VacuumHeadScript>();
}

bool Shown(const std::string& name) {
    engine::GameObject* found = engine::FindGameObject(name);
    return found && found->ActiveInHierarchy();
}

engine::LineRenderer& Tube() {
    return *engine::FindGameObject("Tube")->GetComponent<engine::LineRenderer>();
}

bool AnimalsSad() {
    return engine::FindGameObject("Wombat")->GetComponent<engine::Animator>()->GetBool("Sad") &&
           engine::FindGameObject("Sloth")->GetComponent<engine::Animator>()->GetBool("Sad");
}

bool JeepSettled() {
    engine::GameObject* jeep = engine::FindGameObject("DrimmelCar");
    return jeep && jeep->ActiveInHierarchy() && std::abs(jeep->GetTransform().Position().x) < 1e-3f;
}

// Every piece is on the ground and the jeep has arrived with its head.
bool ReadyToClean() {
    if (!JeepSettled()) {
        return false;
    }
    if (!engine::FindObjectOfType<CleanUpManager>() || Manager().isThrowing() || !Head() ||
        !Head()->canSelect()) {
        return false;
    }
    const auto trash = Trash();
    return trash.size() == 7 &&
           std::all_of(trash.begin(), trash.end(), [](auto* piece) { return piece->isLanded(); });
}

class CleanUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = std::make_unique<GameSession>(EMiniGame::CLEAN_UP,
                                                GameSessionOptions{.width = 640, .height = 360});
        ASSERT_TRUE(session->EnterFromCarousel());
        ASSERT_TRUE(session->StepUntil(ReadyToClean, 1200));
    }
    void TearDown() override {
        EXPECT_TRUE(session->Errors().empty()) << session->Errors().front();
    }

    // The finger holding the head moves to `world` over a few frames.
    void MoveFingerTo(engine::Vector2& at, engine::Vector3 world, int frames = 10) {
        const engine::Vector2 to = GameSession::ScreenOf(world);
        for (int i = 1; i <= frames; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(frames);
            engine::Input::InjectTouch(engine::TouchPhase::Moved, 0,
                                       {at.x + (to.x - at.x) * k, at.y + (to.y - at.y) * k});
            session->Step();
        }
        at = to;
    }
    engine::Vector2 Grab() {
        const engine::Vector2 at = GameSession::ScreenOf(Head()->GetGameObject());
        engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
        session->Step();
        return at;
    }
    void Lift(engine::Vector2 at) {
        engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, at);
        session->Step();
    }
    // Holds the head over each piece, one at a time, until it is gone: the head rises above the
    // trash, crosses, then comes down on the piece; `afterEach` runs after each visit that took
    // something (two pieces close together may go in one visit).
    void SuckEverything(engine::Vector2& at, const std::function<void()>& afterEach = {}) {
        for (int guard = 0; guard < 14 && !Trash().empty(); ++guard) {
            TrashInteractableScript* piece = Trash().front();
            const engine::Vector3 target = piece->GetTransform().Position();
            const engine::Vector3 head = Head()->GetTransform().Position();
            const std::size_t before = Trash().size();
            MoveFingerTo(at, {head.x, 1.5f, 0.0f}, 6);
            MoveFingerTo(at, {target.x, 1.5f, 0.0f}, 8);
            MoveFingerTo(at, target, 8);
            session->StepUntil([before] { return Trash().size() < before; }, 60);
            if (Trash().size() < before && afterEach) {
                afterEach();
            }
        }
    }

    std::unique_ptr<GameSession> session;
};

// The truck throws seven different pieces, the animals are sad; the child grabs the vacuum head,
// holds it over every piece until it is sucked in (a bulge runs to the tube's far end each time)
// and the round ends: the head glides home, the victory plays, the jeep leaves, the animals are
// happy, and 4 s later the truck brings the next round.
TEST_F(CleanUpTest, SuckEveryPieceToTheVictoryAndTheNextRound) {
    session->Shot("cleanup_trash");
    std::set<std::string> kinds;
    for (TrashInteractableScript* piece : Trash()) {
        kinds.insert(piece->GetGameObject().Name());
    }
    EXPECT_EQ(kinds.size(), 7u) << "every piece of a round is a different kind";
    EXPECT_TRUE(AnimalsSad());
    EXPECT_EQ(Manager().trashLeft, 7);

    auto* bulge = engine::FindObjectOfType<LineRendererBulgeScript>();
    ASSERT_NE(bulge, nullptr);
    engine::Vector2 at = Grab();
    ASSERT_TRUE(session->StepUntil([] { return Shown("SuckZone"); }, 5));
    int visits = 0;
    int bulgesAtTheEnd = 0;
    SuckEverything(at, [&] {
        ++visits;
        // The bulge starts at the head and runs until its keys have passed the far end.
        float widestNearEnd = 0.0f;
        session->StepUntil(
            [&] {
                widestNearEnd = std::max(widestNearEnd, Tube().WidthCurve().Evaluate(0.9f));
                return bulge->runningBulges() == 0;
            },
            120);
        if (widestNearEnd > 0.8f) {
            ++bulgesAtTheEnd;
        }
        if (Trash().size() == 3) {
            session->Shot("cleanup_sucking");
        }
    });
    EXPECT_TRUE(Trash().empty());
    EXPECT_EQ(Manager().trashLeft, 0);
    // Pieces sucked within moments of each other share one bulge; every other makes its own.
    EXPECT_GE(visits, 4);
    EXPECT_EQ(bulgesAtTheEnd, visits) << "a bulge reaches the far end on each suck";
    EXPECT_TRUE(Manager().isGameOver);
    EXPECT_FALSE(Head()->canSelect());
    Lift(at);

    ASSERT_TRUE(session->StepUntil([] { return Manager().victories() == 1; }, 200));
    EXPECT_NEAR(Head()->GetTransform().LocalPosition().x, Head()->startingPos().x, 1e-4f);
    EXPECT_NEAR(Head()->GetTransform().LocalPosition().y, Head()->startingPos().y, 1e-4f);
    ASSERT_NE(Manager().victoryAnimation(), nullptr);
    EXPECT_FALSE(AnimalsSad());
    session->Step(40);
    session->Shot("cleanup_victory");
    ASSERT_TRUE(session->StepUntil([] { return !Shown("DrimmelCar"); }, 200)) << "the jeep leaves";
    ASSERT_TRUE(session->StepUntil([] { return Shown("GarbageTruck"); }, 300));
    EXPECT_EQ(Manager().victoryAnimation(), nullptr);
    EXPECT_EQ(Manager().rounds(), 2);
    ASSERT_TRUE(session->StepUntil(ReadyToClean, 1200)) << "the next round comes";
    EXPECT_EQ(Manager().trashLeft, 7);
    ASSERT_TRUE(session->ReturnWithButton());
}

// Let go, the head turns its suction off at once, waits 2 s and glides home over 1 s; the hint
// shows 5 s after the release, and a new grab hides it. A finger far away keeps the head within
// 7 units of the tube's anchor.
TEST_F(CleanUpTest, ReleasedHeadGoesHomeAndReachIsBounded) {
    const engine::Vector3 anchor = engine::FindGameObject("TubeAnchor")->GetTransform().Position();
    engine::Vector2 at = Grab();
    MoveFingerTo(at, anchor + engine::Vector3{0.0f, -20.0f, 0.0f}, 6);
    const engine::Vector3 held = Head()->GetTransform().Position();
    EXPECT_LE(engine::Vector3::Distance(held, anchor), 7.0f + 1e-3f);
    EXPECT_GT(engine::Vector3::Distance(held, anchor), 6.0f);
    Lift(at);
    EXPECT_FALSE(Shown("SuckZone"));
    session->StepSeconds(1.5);
    EXPECT_GT(Head()->GetTransform().LocalPosition().Magnitude(), 1.0f) << "still waiting";
    session->StepSeconds(1.7);
    EXPECT_NEAR(Head()->GetTransform().LocalPosition().x, Head()->startingPos().x, 1e-4f);
    EXPECT_NEAR(Head()->GetTransform().LocalPosition().y, Head()->startingPos().y, 1e-4f);
    EXPECT_FALSE(Shown("Tooltip"));
    session->StepSeconds(2.0);
    EXPECT_TRUE(Shown("Tooltip")) << "the hint shows 5 s after the release";
    EXPECT_TRUE(Head()->animator()->GetBool("Flashing"));
    at = Grab();
    EXPECT_FALSE(Shown("Tooltip"));
    EXPECT_FALSE(Head()->animator()->GetBool("Flashing"));
    Lift(at);
}

// The tube from the head to the anchor: 13 points, the first at the head, the last at the far
// end; its middle sinks by min(d / 1.5, 1.5) for the head d from home.
TEST_F(CleanUpTest, TubeSagsWithThePull) {
    struct Case {
        engine::Vector2 pull;
        float sag;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, 0.0f},   {{0.75f, 0.0f}, 0.5f}, {{0.0f, -1.5f}, 1.0f},
        {{-1.8f, -2.4f}, 1.5f}, {{3.0f, -4.0f}, 1.5f},
    };
    engine::Transform& head = Head()->GetTransform();
    const engine::Vector2 home = Head()->startingPos();
    engine::Transform& anchor = engine::FindGameObject("TubeAnchor")->GetTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pull " << c.pull.x << ", " << c.pull.y);
        head.SetLocalPosition({home.x + c.pull.x, home.y + c.pull.y, 0.0f});
        session->Step();
        const engine::Vector3 end = anchor.Position();
        const std::vector<engine::Vector3> points = Tube().GetPositions();
        ASSERT_EQ(points.size(), 13u);
        const engine::Vector3 start = head.Position();
        EXPECT_NEAR(points.front().x, start.x, 1e-4f);
        EXPECT_NEAR(points.front().y, start.y, 1e-4f);
        EXPECT_NEAR(points.back().x, end.x, 1e-3f);
        EXPECT_NEAR(points.back().y, end.y, 1e-3f);
        // The curve's middle is halfway between the ends' midpoint and its control point.
        EXPECT_NEAR(points[6].y, (start.y + end.y) * 0.5f - c.sag * 0.5f, 1e-3f);
    }
    head.SetLocalPosition({home.x, home.y, 0.0f});
}

// A second piece sucked in while the first bulge is near the head starts no second bulge; a
// piece caught twice in the zone counts once.
TEST_F(CleanUpTest, CloseSucksMakeOneBulgeAndCountOnce) {
    auto trash = Trash();
    auto* bulge = engine::FindObjectOfType<LineRendererBulgeScript>();
    engine::Vector2 at = Grab();
    MoveFingerTo(at, trash[0]->GetTransform().Position());
    // Bring a second piece into the zone too, then catch the first again while it flies in.
    trash[1]->GetTransform().SetPosition(Head()->GetTransform().Position());
    trash[0]->VacuumSuck(&Head()->GetTransform());
    trash[0]->VacuumSuck(&Head()->GetTransform());
    ASSERT_TRUE(session->StepUntil([] { return Trash().size() == 5; }, 60));
    EXPECT_EQ(bulge->runningBulges(), 1);
    EXPECT_EQ(Manager().trashLeft, 5);
    Lift(at);
}

// Fewer templates than pieces: the draw takes unused ones first, then repeats; nothing to draw
// from gives -1 rather than a draw that never ends.
TEST(CleanUpDraw, UsesEveryTemplateOnceThenRepeats) {
    struct Case {
        int kinds;
        std::vector<int> used;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {7, {0, 1, 2, 3, 4, 5}, {6}},
        {7, {6, 0, 5, 1, 4}, {2, 3}},
        {2, {0, 1}, {0, 1}},
        {1, {0, 0, 0}, {0}},
        {0, {}, {-1}},
    };
    for (const Case& c : cases) {
        for (int draw = 0; draw < 20; ++draw) {
            EXPECT_TRUE(c.allowed.count(CleanUpManager::DrawTemplateIndex(c.kinds, c.used)))
                << c.kinds << " kinds, " << c.used.size() << " used";
        }
    }
}

// The tube's arithmetic at its edges: no sag divides by a zero offset, a step count of nothing
// still ends, the lowest point is the first of equals, and a tube of no length keeps its scale.
TEST(CleanUpTube, EdgesDoNotDivideOrLoop) {
    EXPECT_FLOAT_EQ(LineRendererBending::Sag(0.0f, 1.5f), 0.0f);
    EXPECT_FLOAT_EQ(LineRendererBending::Sag(3.0f, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(LineRendererBending::Sag(0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(LineRendererBending::Sag(0.2f, 0.0f), 1.5f);
    for (float steps : {0.0f, -3.0f, std::nanf("")}) {
        const auto points = LineRendererBending::TubePoints({0, 0, 0}, {4, 0, 0}, 1, 1.5f, steps);
        EXPECT_GE(points.size(), 2u);
        EXPECT_LE(points.size(), 13u);
    }
    EXPECT_EQ(LineRendererBending::GetLowestYPosPoint({}), -1);
    EXPECT_EQ(LineRendererBending::GetLowestYPosPoint({{0, 2, 0}, {1, -1, 0}, {2, -1, 0}}), 1);
    LineRendererBulgeScript bulge;
    EXPECT_FLOAT_EQ(bulge.GetScaleFactor(4.5f), 1.0f);
    EXPECT_FLOAT_EQ(bulge.GetScaleFactor(9.0f), 0.5f);
    EXPECT_FLOAT_EQ(bulge.GetScaleFactor(0.0f), 1.0f);
}

// Screens wider or narrower than 16:9 move the animals, the trash and the truck; 16:9 moves
// nothing.
TEST(CleanUpScreens, AnimalsTrashAndTruckFitTheScreen) {
    struct Case {
        int width, height;
        float wombatY, slothY, trashY, truckY;
        float scale;
    };
    const Case cases[] = {
        {640, 360, -2.5f, -2.0f, 0.0f, -3.2f, 1.0f},
        {780, 360, -2.5f * 1.21875f, -2.0f * 1.21875f, 0.0f, -3.2f, 1.21875f},
        {480, 360, -3.2f, -1.3f, -2.0f, -3.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        GameSession session(EMiniGame::CLEAN_UP, {.width = c.width, .height = c.height});
        ASSERT_TRUE(session.EnterFromCarousel());
        const auto y = [](const char* name) {
            return engine::FindGameObject(name)->GetTransform().Position().y;
        };
        EXPECT_NEAR(y("Wombat"), c.wombatY, 1e-3f);
        EXPECT_NEAR(y("Sloth"), c.slothY, 1e-3f);
        EXPECT_NEAR(y("Trash"), c.trashY, 1e-3f);
        EXPECT_NEAR(engine::FindGameObject("Wombat")->GetTransform().Position().x, -6.6f * c.scale,
                    1e-3f);
        engine::Ref<engine::GameObject> truck(engine::FindGameObject("GarbageTruck"));
        ASSERT_TRUE(session.StepUntil([] { return !Shown("GarbageTruck"); }, 600));
        ASSERT_TRUE(truck);
        EXPECT_NEAR(truck->GetTransform().Position().y, c.truckY, 1e-3f);
        EXPECT_TRUE(session.Errors().empty());
    }
}

bool LoopPlaying(Kavri::AudioManager::EAudioClip loop) {
    using Kavri::AudioManager::AudioHandler;
    AudioHandler& audio = AudioHandler::GetInstance();
    const auto* entry = audio.Clip(loop);
    auto* channel = dynamic_cast<Kavri::AudioManager::SingleSourceChannel*>(
        audio.Channel(Kavri::AudioManager::EAudioChannel::SFX_LOOP));
    engine::AudioSource* source = entry && channel ? channel->SourceWithClip(entry->clip) : nullptr;
    return source && source->IsPlaying();
}

// The jeep hums while it hovers; leaving the game stops it (and the truck and the vacuum).
TEST_F(CleanUpTest, LeavingStopsTheGamesLoops) {
    using Kavri::AudioManager::EAudioClip;
    ASSERT_TRUE(LoopPlaying(EAudioClip::SFX_CLEANUP_JEEP_LOOP));
    ASSERT_TRUE(session->ReturnWithButton());
    for (EAudioClip loop : {EAudioClip::SFX_CLEANUP_JEEP_LOOP, EAudioClip::CLEAN_VACUUM_LOOP,
                            EAudioClip::CLEAN_LORRY}) {
        EXPECT_FALSE(LoopPlaying(loop)) << static_cast<int>(loop);
    }
}

// A small child presses everywhere for a while; a round can still be cleaned after it.
TEST_F(CleanUpTest, ARobotChildBreaksNothing) {
    RobotChild(*session, {.seed = 7,
                          .frames = 2500,
                          .spared = {session->ScreenOf(*GameSession::ReturnButton()), 80.0f}});
    ASSERT_TRUE(session->StepUntil(
        [] {
            return !Trash().empty() && !Manager().isThrowing() && JeepSettled() && Head() &&
                   Head()->canSelect() && !Head()->isReturning();
        },
        1800));
    const int victories = Manager().victories();
    engine::Vector2 at = Grab();
    SuckEverything(at);
    Lift(at);
    EXPECT_TRUE(Trash().empty());
    ASSERT_TRUE(
        session->StepUntil([victories] { return Manager().victories() == victories + 1; }, 300));
    ASSERT_TRUE(session->ReturnWithButton());
}

} // namespace
} // namespace Pemlo::gametest
