/*
 * Drives particle systems through simulated time and compares their counts, positions and colours
 * with values worked out by hand. Apart from the template test, each test starts from MakeSystem,
 * whose still and silent system leaves one behaviour at a time to look at. It then adds particles
 * with Play, which runs bursts and rate along the timeline, or with Emit, which adds them at once.
 * Where age or motion matters, the harness steps the clock before the particles are read.
 */
#include "RenderTestKit.h"

#include "engine/core/Instantiate.h"
#include "engine/render/ParticleSystem.h"

namespace engine::rendertest {
namespace {

class ParticleSystemTest : public RenderFixture {
protected:
    // Still particles born at the origin: no speed, no rate, a long life; tests add what
    // they look at.
    ParticleSystem* MakeSystem(const std::string& name = "effect") {
        auto* system = GameObject::Create(name)->AddComponent<ParticleSystem>();
        // Stopping comes before the settings, so nothing the system began when it was added mixes
        // with what a test emits.
        system->Stop(false, true);
        system->SetRateOverTime(0.0f);
        system->SetStartSpeed(0.0f);
        system->SetStartLifetime(10.0f);
        system->SetLooping(false);
        system->SetDuration(1.0f);
        system->SetRandomSeed(7);
        system->SetShape(ParticleShape::Box);
        system->SetShapeBoxSize(Vector3::Zero());
        return system;
    }
};

// Timeline: 12 particles at 0 s and 3 more at 0.5 s, each living one second. Just after 0.55 s all
// 15 are there; near 1.15 s the first 12 are gone and the one-second duration is over; near 1.75 s
// the last 3 have died too. A system that runs out by itself still counts as playing until its
// last particle dies.
TEST_F(ParticleSystemTest, BurstThenLifetimeThenNotPlaying) {
    ParticleSystem* system = MakeSystem();
    system->SetBursts({ParticleBurst{0.0f, 12}, ParticleBurst{0.5f, 3}});
    system->SetStartLifetime(1.0f);
    system->Play();
    EXPECT_TRUE(system->IsPlaying());
    m_harness->Step();
    EXPECT_EQ(system->ParticleCount(), 12);
    m_harness->StepSeconds(0.55);
    EXPECT_EQ(system->ParticleCount(), 15);
    EXPECT_TRUE(system->IsEmitting()) << "within its one-second duration";
    m_harness->StepSeconds(0.6);
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_EQ(system->ParticleCount(), 3) << "the first burst has lived its second";
    EXPECT_TRUE(system->IsPlaying());
    m_harness->StepSeconds(0.6);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsAlive());
}

// The ten-second lifetime from MakeSystem outlasts the two seconds, so the count is everything
// ever emitted. The tolerance of 2 is smaller than a burst of 5, so a missing or an extra burst
// fails the test.
TEST_F(ParticleSystemTest, RateEmitsPerSecondAndLoopingRepeatsBursts) {
    ParticleSystem* system = MakeSystem();
    system->SetRateOverTime(20.0f);
    system->SetLooping(true);
    system->SetBursts({ParticleBurst{0.0f, 5}});
    system->Play();
    m_harness->StepSeconds(2.0);
    // Two cycles: 2 x 5 burst particles, about 40 from the rate.
    EXPECT_NEAR(system->ParticleCount(), 50, 2);
    EXPECT_TRUE(system->IsEmitting());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveAndClearRemovesThem) {
    ParticleSystem* system = MakeSystem();
    system->SetRateOverTime(30.0f);
    system->SetLooping(true);
    system->Play();
    m_harness->StepSeconds(0.5);
    const int count = system->ParticleCount();
    // About 15 are expected from 30 a second over half a second. The lower bound makes sure there
    // is something for Stop to leave alive.
    ASSERT_GT(count, 10);
    system->Stop();
    // An explicit Stop ends playing at once, even with particles left; IsAlive is what still
    // reports them.
    EXPECT_FALSE(system->IsPlaying());
    m_harness->StepSeconds(0.5);
    EXPECT_EQ(system->ParticleCount(), count) << "no new ones, the old ones live on";
    EXPECT_TRUE(system->IsAlive());
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityPullsDownAndSpeedPushesAlongTheShape) {
    ParticleSystem* system = MakeSystem();
    system->SetGravityModifier(1.0f);
    system->Emit(1);
    m_harness->StepSeconds(1.0);
    const Particle& falling = system->Particles()[0];
    // Starting at rest, a particle falls g * t * t / 2, which is half of kGravity after one
    // second. The wide tolerance leaves room for the error of moving in discrete steps.
    EXPECT_NEAR(falling.position.y, -0.5f * ParticleSystem::kGravity, 0.3f);

    ParticleSystem* box = MakeSystem("box");
    box->SetShape(ParticleShape::Box);
    box->SetShapeBoxSize({0.0f, 0.0f, 0.0f});
    box->SetStartSpeed(2.0f);
    box->Emit(1);
    m_harness->StepSeconds(1.0);
    EXPECT_NEAR(box->Particles()[0].position.y, 2.0f, 0.1f) << "a box emits upwards";
    EXPECT_NEAR(box->Particles()[0].position.x, 0.0f, 1e-4f);
}

// No time passes between Emit and the checks, so positions are birth positions and velocities are
// start velocities.
TEST_F(ParticleSystemTest, ShapesKeepTheirBounds) {
    ParticleSystem* circle = MakeSystem("circle");
    circle->SetShape(ParticleShape::Circle);
    circle->SetShapeRadius(2.0f);
    circle->SetShapeScale({0.5f, 0.5f, 1.0f});
    circle->SetMaxParticles(500);
    circle->Emit(400);
    ParticleSystem* cone = MakeSystem("cone");
    cone->SetShape(ParticleShape::Cone);
    cone->SetShapeRadius(1.0f);
    cone->SetShapeAngle(30.0f);
    cone->SetStartSpeed(1.0f);
    cone->SetMaxParticles(500);
    cone->Emit(400);
    float farthest = 0.0f;
    for (const Particle& p : circle->Particles()) {
        farthest = std::max(farthest, Vector3(p.position).Magnitude());
        EXPECT_LT(Vector3::Dot(p.position.Normalized(), p.velocity.Normalized()), 1.01f);
    }
    EXPECT_LE(farthest, 1.0f + 1e-4f) << "radius 2 at shape scale 0.5";
    // The lower bound catches a shape scaled too small: among 400 particles some must land near
    // the rim.
    EXPECT_GT(farthest, 0.9f);
    for (const Particle& p : cone->Particles()) {
        EXPECT_LE(std::fabs(p.position.x), 1.0f + 1e-4f);
        // With a start speed of 1, velocity.y is the cosine of the angle to the upward axis, so it
        // may not drop below cos 30, about 0.866.
        EXPECT_GE(p.velocity.y, std::cos(30.0f * Mathf::kDeg2Rad) - 1e-4f) << "within the angle";
    }
    EXPECT_EQ(circle->ParticleCount(), 400);
    // Only 100 of these 400 fit under the limit of 500; the rest are dropped and the earlier ones
    // stay.
    circle->Emit(400);
    EXPECT_EQ(circle->ParticleCount(), 500) << "max particles";
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheSystemWorldOnesStay) {
    ParticleSystem* local = MakeSystem("local");
    ParticleSystem* world = MakeSystem("world");
    world->SetSimulationSpace(ParticleSpace::World);
    local->Emit(1);
    world->Emit(1);
    // Both systems move after emitting and without a step, so the bounds must take the new
    // transform into account right away. The world particle stays at x = 0, and its edge at -0.5
    // rests on the default start size, which MakeSystem leaves as it is.
    local->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    world->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    EXPECT_NEAR(local->WorldBounds().center.x, 3.0f, 1e-4f);
    EXPECT_NEAR(world->WorldBounds().Min().x, -0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, ColourBlendsOverLifetimeAndParticlesAreDrawn) {
    ParticleSystem* system = MakeSystem();
    system->SetStartSize(1.0f);
    system->SetStartLifetime(2.0f);
    system->SetColorOverLifetime(ColorGradient::Between(Color::Red(), Color::Blue()));
    system->Emit(1);
    auto shot = Frame();
    const Color32 young = At(*shot, *m_camera, {});
    EXPECT_GT(young.r, 240);
    EXPECT_LT(young.b, 15);
    m_harness->StepSeconds(1.0);
    // One second of a two-second life is halfway from red to blue. The tolerance of 0.05 allows
    // for about 0.1 s of extra age from the frame drawn before.
    const Color half = system->Particles()[0].color;
    EXPECT_NEAR(half.r, 0.5f, 0.05f);
    EXPECT_NEAR(half.b, 0.5f, 0.05f);
    shot = Module().CaptureScreen();
    // A unit square centred on the origin ends at x = 0.5, so 0.7 must show the background.
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.7f, 0.0f, 0.0f})), Rgba(kBlack)) << "one unit square";
}

TEST_F(ParticleSystemTest, EffectTemplatesPlayWhenInstantiated) {
    // A template kept inactive, as templates are, with a child system.
    GameObject* effect = GameObject::Create("effect template");
    effect->SetActive(false);
    auto* system = effect->AddComponent<ParticleSystem>();
    system->SetBursts({ParticleBurst{0.0f, 4}});
    system->SetRateOverTime(0.0f);
    system->SetLooping(false);
    GameObject* child = GameObject::Create("sparks", &effect->GetTransform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->SetBursts({ParticleBurst{0.0f, 2}});
    sparks->SetRateOverTime(0.0f);
    EXPECT_FALSE(system->IsPlaying());

    GameObject* copy = Instantiate(*effect, nullptr);
    ASSERT_TRUE(copy);
    // Play is not called here: activating the copy has to start it, as the inactive template could
    // not.
    copy->SetActive(true);
    auto* played = copy->GetComponent<ParticleSystem>();
    EXPECT_TRUE(played->IsPlaying());
    m_harness->Step();
    EXPECT_EQ(played->ParticleCount(), 4);
    EXPECT_EQ(copy->GetComponentInChildren<ParticleSystem>() == played, true);
    EXPECT_EQ(child->GetComponent<ParticleSystem>()->ParticleCount(), 0) << "template untouched";

    played->Stop(true, true);
    EXPECT_EQ(played->ParticleCount(), 0);
    played->Play();
    m_harness->Step();
    // The parent's component comes first in this list, so index 1 is the copied child.
    std::vector<ParticleSystem*> all = copy->GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->ParticleCount(), 2) << "Play starts child systems too";
}

// The circle matters: in MakeSystem's zero-size box every particle is born at the origin, and the
// positions would match under any seed.
TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    ParticleSystem* a = MakeSystem("a");
    ParticleSystem* b = MakeSystem("b");
    for (ParticleSystem* s : {a, b}) {
        s->SetShape(ParticleShape::Circle);
        s->SetRandomSeed(1234);
        s->SetBursts({ParticleBurst{0.0f, 10}});
        s->Play();
    }
    m_harness->Step();
    ASSERT_EQ(a->ParticleCount(), 10);
    for (int i = 0; i < 10; ++i) {
        // Exact equality is intended, since equal seeds, settings and steps must run through the
        // same arithmetic.
        EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
    }
}

} // namespace
} // namespace engine::rendertest
