// A typical frame of spot the difference: the clock running, a tap every half second on the
// picture (a miss mark, its life and its end). The camera is switched off so the frame is logic,
// physics and animation only.

#include "app/games/puzzles/spot_difference/SpotTheDifferenceManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "games/GameTestKit.h"

#include <benchmark/benchmark.h>

namespace {

using Pemlo::SpotTheDifference::SpotTheDifferenceManager;

void BM_SpotDifferenceFrame(benchmark::State& state) {
    Pemlo::gametest::GameSession session(Pemlo::EMiniGame::SPOT_DIFFERENCE);
    if (!session.EnterFromCarousel() ||
        !session.StepUntil([] { return SpotTheDifferenceManager::GetInstance()->isGamePlaying; })) {
        state.SkipWithError("the game did not open");
        return;
    }
    const engine::Vector2 page = Pemlo::gametest::GameSession::ScreenOf(
        SpotTheDifferenceManager::GetInstance()->completeImageTransform()->Position());
    engine::Camera::Main()->SetEnabled(false);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            engine::Input::InjectTap(0, page);
        }
        session.Step();
    }
    benchmark::DoNotOptimize(SpotTheDifferenceManager::GetInstance()->RemainingTime());
}
BENCHMARK(BM_SpotDifferenceFrame)->Unit(benchmark::kMicrosecond);

} // namespace
