// Cost of one fixed step with 500 dynamic bodies falling into a box and piling up, including the
// transform sync, Box2D's step, the write-back to transforms and the callback pairs.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// Builds a walled box of falling bodies in a fresh harness for each run, steps it untimed for the
// settle count, then times pairs of Step and DeliverCallbacks. The world is driven directly and
// not through harness frames, so the rest of a frame stays out of the figures. Nothing is reset
// between iterations, so each timed step continues from the pile the last one left.
constexpr int kBodies = 500;

// The wall gets a collider but no Rigidbody2D, unlike the falling bodies.
void AddWall(float x, float y, float width, float height) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform().SetPosition({x, y, 0.0f});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({width, height});
}

void BuildPile(int triggers) {
    // With boxes centred on their positions, the floor's top is at y = 0 and the inner faces of
    // the side walls are at x = -19 and 19.
    AddWall(0.0f, -1.0f, 40.0f, 2.0f);
    AddWall(-20.0f, 20.0f, 2.0f, 40.0f);
    AddWall(20.0f, 20.0f, 2.0f, 40.0f);
    for (int i = 0; i < triggers; ++i) {
        engine::GameObject* zone = engine::GameObject::Create("Zone");
        // Ten zones run from x = -15 to x = 12, 2 wide with gaps of 1, low enough to sit inside
        // the pile.
        zone->GetTransform().SetPosition({-15.0f + 3.0f * static_cast<float>(i), 2.0f, 0.0f});
        auto* box = zone->AddComponent<engine::BoxCollider2D>();
        box->SetSize({2.0f, 2.0f});
        box->SetIsTrigger(true);
    }
    for (int i = 0; i < kBodies; ++i) {
        engine::GameObject* body = engine::GameObject::Create("Body");
        // Rows of 36, 1.1 apart: body 37 is column 1 of row 1, at x = -17 + 0.1 and y = 2.1. The
        // nudge brings some neighbours to 0.8 apart, exactly one body's width, so none start
        // overlapped.
        const float x = -18.0f + static_cast<float>(i % 36);
        const float y = 1.0f + static_cast<float>(i / 36) * 1.1f;
        body->GetTransform().SetPosition({x + 0.1f * static_cast<float>(i % 3), y, 0.0f});
        body->AddComponent<engine::Rigidbody2D>();
        if (i % 2 == 0) {
            body->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
        } else {
            body->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
        }
    }
}

void StepBodies(benchmark::State& state) {
    engine::testing::HarnessOptions options;
    options.frameTime = 0.02;
    engine::testing::Harness harness(options);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    BuildPile(static_cast<int>(state.range(0)));
    auto* world = engine::PhysicsWorld2D::Current();
    // Let the pile form first: a settled pile is the usual case in the games.
    for (int i = 0; i < static_cast<int>(state.range(1)); ++i) {
        world->Step(0.02f);
        world->DeliverCallbacks();
    }
    for (auto _ : state) {
        world->Step(0.02f);
        world->DeliverCallbacks();
    }
    // Read once after the loop, so both counts describe the last step.
    state.counters["bodies"] = static_cast<double>(world->BodyCount());
    state.counters["pairs"] = static_cast<double>(world->Contacts().PairCount());
}

// 300 settle steps are 6 simulated seconds. The last two rows differ only in their triggers, so
// comparing them gives the cost of the zones.
BENCHMARK(StepBodies)
    ->ArgNames({"triggers", "settle"})
    ->Args({0, 0})
    ->Args({0, 300})
    ->Args({10, 300})
    ->Unit(benchmark::kMicrosecond);

} // namespace
