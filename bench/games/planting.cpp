// A typical frame of the planting game: a finger dragging a bag of seeds to and fro over the
// garden while the characters idle. The camera is switched off so the frame is logic, physics and
// animation only.

#include "app/games/physics/planting/PlantingGameManager.h"
#include "app/games/physics/planting/SeedsBagScript.h"
#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "games/GameTestKit.h"

#include <benchmark/benchmark.h>

namespace {

using Pemlo::PlantingGame::PlantingGameManager;
using Pemlo::PlantingGame::SeedsBagScript;

void BM_PlantingFrame(benchmark::State& state) {
    Pemlo::gametest::GameSession session(Pemlo::EMiniGame::PLANTING);
    auto ready = [] {
        auto* manager = engine::FindObjectOfType<PlantingGameManager>();
        return manager && manager->IsLoaded() &&
               engine::FindObjectsOfType<SeedsBagScript>().size() == 2;
    };
    if (!session.EnterFromCarousel() || !session.StepUntil(ready)) {
        state.SkipWithError("the game did not open");
        return;
    }
    SeedsBagScript* bag = engine::FindObjectsOfType<SeedsBagScript>().front();
    const engine::Vector2 at = Pemlo::gametest::GameSession::ScreenOf(bag->GetGameObject());
    engine::Camera::Main()->SetEnabled(false);
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
    session.Step();
    int frame = 0;
    for (auto _ : state) {
        const float dx = static_cast<float>((frame * 7) % 200) - 100.0f;
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, {at.x + dx, at.y});
        session.Step();
        ++frame;
    }
    benchmark::DoNotOptimize(bag->planted());
}
BENCHMARK(BM_PlantingFrame)->Unit(benchmark::kMicrosecond);

} // namespace
