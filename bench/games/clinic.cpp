// A typical frame of the clinic: a tool dragged back and forth over a patient with its injuries
// shown. The camera is switched off so the frame is logic, physics and animation only.

#include "engine/render/Camera.h"
#include "games/clinic/ClinicPlay.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Pemlo::gametest::clinic;

void BM_ClinicToolDragFrame(benchmark::State& state) {
    Pemlo::gametest::GameSession session(Pemlo::EMiniGame::ANIMAL_CLINIC);
    if (!session.EnterFromCarousel() ||
        !session.StepUntil([] { return AnimalVetGameManager::GetInstance() != nullptr; })) {
        state.SkipWithError("the clinic did not open");
        return;
    }
    session.Step(5);
    if (!OpenPatient(session, 0)) {
        state.SkipWithError("no patient came to the table");
        return;
    }
    // A tool no injury takes, so the drag goes on for the whole run.
    AnimalVetUISpawner* button = BarButton(EToolType::XRAY);
    engine::Vector2 at = Pemlo::gametest::GameSession::ScreenOf(button->GetGameObject());
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
    session.Step(2);
    if (!Clicks().IsObjectHeld()) {
        state.SkipWithError("the tool was not picked up");
        return;
    }
    engine::Camera::Main()->SetEnabled(false);
    float direction = -1.0f;
    for (auto _ : state) {
        at.x += direction * 5.0f;
        if (at.x > 700.0f || at.x < 500.0f) {
            direction = -direction;
        }
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, at);
        session.Step();
    }
    benchmark::DoNotOptimize(Clicks().IsObjectHeld());
}
BENCHMARK(BM_ClinicToolDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
