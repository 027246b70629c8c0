// A typical frame of the journal: the info screen with a finger turning the page back and forth
// (drag, shift, glide and re-target). The camera is switched off so the frame is logic and
// animation only (every camera is off).

#include "engine/input/Input.h"
#include "engine/core/ObjectQueries.h"
#include "engine/render/Camera.h"
#include "games/journal/JournalPlay.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Pemlo::gametest::journal;

void BM_JournalPageDragFrame(benchmark::State& state) {
    Pemlo::gametest::GameSession session(Pemlo::EMiniGame::ANIMAL_DIARY);
    if (!OpenJournal(session) || !OpenInfo(session)) {
        state.SkipWithError("the journal's info screen did not open");
        return;
    }
    // The shell's UI camera draws the canvases too: every camera goes off.
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>()) {
        camera->SetEnabled(false);
    }
    engine::Vector2 at{480.0f, 300.0f};
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
    session.Step();
    float direction = -1.0f;
    for (auto _ : state) {
        at.x += direction * 8.0f;
        if (at.x > 900.0f || at.x < 60.0f) {
            direction = -direction;
            engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, at);
            session.Step();
            engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
        } else {
            engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, at);
        }
        session.Step();
    }
    benchmark::DoNotOptimize(Manager().TargetInfoIndex());
}
BENCHMARK(BM_JournalPageDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
