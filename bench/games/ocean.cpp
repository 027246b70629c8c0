// A typical frame of the ocean clean-up: the countdown running, the boat driving and dropping
// trash, pieces sinking through the water and the submarine following a finger that sweeps to and
// fro. The camera is switched off so the frame is logic, physics and animation only.

#include "app/games/physics/ocean/OceanCleanupGameManager.h"
#include "app/games/physics/ocean/SubmarineController.h"
#include "app/games/physics/ocean/TimerScript.h"
#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "games/GameTestKit.h"

#include <benchmark/benchmark.h>

namespace {

using Pemlo::OceanCleanup::OceanCleanupGameManager;
using Pemlo::OceanCleanup::SubmarineController;

void BM_OceanFrame(benchmark::State& state) {
    Pemlo::gametest::GameSession session(Pemlo::EMiniGame::OCEAN_CLEANUP);
    auto ready = [] {
        auto* manager = OceanCleanupGameManager::Find();
        return manager && manager->IsLoaded();
    };
    if (!session.EnterFromCarousel() || !session.StepUntil(ready)) {
        state.SkipWithError("the game did not open");
        return;
    }
    OceanCleanupGameManager* manager = OceanCleanupGameManager::Find();
    // Long enough that the round never ends while it is timed.
    manager->timer()->SetTimeSet(100000.0f);
    session.Tap(*engine::FindGameObject("Difficulty2"));
    auto released = [manager] {
        auto* sub = manager->drimmelSubmarineGO();
        return sub && sub->ActiveInHierarchy() &&
               !sub->GetComponent<SubmarineController>()->startDelay();
    };
    if (!session.StepUntil(released)) {
        state.SkipWithError("the submarine was not released");
        return;
    }
    engine::Camera::Main()->SetEnabled(false);
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, {480.0f, 150.0f});
    session.Step(600); // the boat under way, trash in the water
    int frame = 0;
    for (auto _ : state) {
        const float x = 120.0f + static_cast<float>((frame * 17) % 720);
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, {x, 150.0f});
        session.Step();
        ++frame;
    }
    benchmark::DoNotOptimize(manager->stoppedLevel);
}
BENCHMARK(BM_OceanFrame)->Unit(benchmark::kMicrosecond);

} // namespace
