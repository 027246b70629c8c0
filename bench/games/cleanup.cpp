// A typical frame of the clean-up game: a finger dragging the vacuum head to and fro above the
// trash while the tube bends and the animals are sad. The camera is switched off so the frame is
// logic, physics and animation only (the tube is still rebuilt before the render step).

#include "app/games/physics/cleanup/CleanUpManager.h"
#include "app/games/physics/cleanup/TrashInteractableScript.h"
#include "app/games/physics/cleanup/VacuumHeadScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "games/GameTestKit.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using Pemlo::CleanUp::CleanUpManager;
using Pemlo::CleanUp::TrashInteractableScript;
using Pemlo::CleanUp::VacuumHeadScript;

void BM_CleanUpFrame(benchmark::State& state) {
    Pemlo::gametest::GameSession session(Pemlo::EMiniGame::CLEAN_UP);
    auto ready = [] {
        auto* manager = engine::FindObjectOfType<CleanUpManager>();
        auto* head = engine::FindObjectOfType<VacuumHeadScript>();
        engine::GameObject* jeep = engine::FindGameObject("DrimmelCar");
        return manager && !manager->isThrowing() && head && head->canSelect() && jeep &&
               std::abs(jeep->GetTransform().Position().x) < 1e-3f &&
               engine::FindObjectsOfType<TrashInteractableScript>().size() == 7;
    };
    if (!session.EnterFromCarousel() || !session.StepUntil(ready)) {
        state.SkipWithError("the game did not open");
        return;
    }
    VacuumHeadScript* head = engine::FindObjectOfType<VacuumHeadScript>();
    const engine::Vector2 at = Pemlo::gametest::GameSession::ScreenOf(head->GetGameObject());
    engine::Camera::Main()->SetEnabled(false);
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
    session.Step();
    int frame = 0;
    for (auto _ : state) {
        // Above the trash, so the round goes on for as long as the benchmark runs.
        const float dx = static_cast<float>((frame * 7) % 300) - 150.0f;
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, {at.x + dx, at.y - 20.0f});
        session.Step();
        ++frame;
    }
    benchmark::DoNotOptimize(head->canSelect());
}
BENCHMARK(BM_CleanUpFrame)->Unit(benchmark::kMicrosecond);

} // namespace
