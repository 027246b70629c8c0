// A typical frame of the balance bridge: a weight carried back and forth over the containers
// while the beam swings on its hinge and the ropes follow. The camera is switched off so the
// frame is logic, physics and animation only.

#include "app/games/physics/balance_bridge/BalancingClickManagerPhysics.h"
#include "app/games/physics/balance_bridge/BalancingGameManagerPhysics.h"
#include "app/games/physics/balance_bridge/WeightScript.h"
#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "games/GameTestKit.h"

#include <benchmark/benchmark.h>

namespace {

using Pemlo::Balancing::BalancingClickManagerPhysics;
using Pemlo::Balancing::BalancingGameManagerPhysics;
using Pemlo::Balancing::WeightScript;

void BM_BalanceBridgeDragFrame(benchmark::State& state) {
    Pemlo::gametest::GameSession session(Pemlo::EMiniGame::BALANCE_BRIDGE);
    if (!session.EnterFromCarousel() || !session.StepUntil([] {
            auto* m = BalancingGameManagerPhysics::Find();
            return m && m->IsLevelReady() && BalancingClickManagerPhysics::Find()->IsClickEnabled();
        })) {
        state.SkipWithError("the game did not open");
        return;
    }
    session.Step(5);
    WeightScript* weight = nullptr;
    for (WeightScript* w : engine::FindObjectsOfType<WeightScript>()) {
        if (w->IsInteractable() && !w->IsInContainer()) {
            weight = w;
        }
    }
    if (!weight) {
        state.SkipWithError("no weight is offered");
        return;
    }
    engine::Vector2 at = Pemlo::gametest::GameSession::ScreenOf(weight->GetGameObject());
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
    session.Step(2);
    if (!BalancingClickManagerPhysics::Find()->IsDragging()) {
        state.SkipWithError("the weight was not picked up");
        return;
    }
    engine::Camera::Main()->SetEnabled(false);
    float direction = 1.0f;
    for (auto _ : state) {
        at.x += direction * 6.0f;
        if (at.x > 900.0f || at.x < 60.0f) {
            direction = -direction;
        }
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, at);
        session.Step();
    }
    benchmark::DoNotOptimize(BalancingClickManagerPhysics::Find()->IsDragging());
}
BENCHMARK(BM_BalanceBridgeDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
