// A typical frame of the animal maze: the baby dragged back and forth along a corridor of the
// first segment, its body moved by physics against the hedges, facing the finger and checking its
// trail and the segment exit every step. The camera is switched off so the frame is logic,
// physics and animation only.

#include "app/games/physics/maze/AnimalMazeClickManager.h"
#include "app/games/physics/maze/AnimalMazeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "games/GameTestKit.h"

#include <benchmark/benchmark.h>

namespace {

using Pemlo::AnimalMaze::AnimalMazeClickManager;
using Pemlo::AnimalMaze::AnimalMazeManager;
using Pemlo::gametest::GameSession;

void BM_AnimalMazeDragFrame(benchmark::State& state) {
    GameSession session(Pemlo::EMiniGame::ANIMAL_MAZE);
    if (!session.EnterFromCarousel() || !session.StepUntil([] {
            auto* m = AnimalMazeManager::Find();
            return m && m->IsPlaying();
        })) {
        state.SkipWithError("the game did not open");
        return;
    }
    const engine::Vector3 start =
        AnimalMazeManager::Find()->babyAnimal()->GetTransform().Position();
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, GameSession::ScreenOf(start));
    session.Step(2);
    if (!AnimalMazeClickManager::Find()->isDragging()) {
        state.SkipWithError("the baby was not picked up");
        return;
    }
    // Screen points are taken while the camera still draws; it does not move in the first segment.
    const engine::Vector2 from = GameSession::ScreenOf(start);
    const engine::Vector2 far = GameSession::ScreenOf({start.x + 3.0f, start.y + 3.0f, 0.0f});
    engine::Camera::Main()->SetEnabled(false);
    float t = 0.0f, step = 0.02f;
    for (auto _ : state) {
        t += step;
        if (t > 1.0f || t < 0.0f) {
            step = -step;
        }
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0,
                                   {from.x + (far.x - from.x) * t, from.y + (far.y - from.y) * t});
        session.Step();
    }
    benchmark::DoNotOptimize(AnimalMazeClickManager::Find()->isDragging());
}
BENCHMARK(BM_AnimalMazeDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
