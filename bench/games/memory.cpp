// A typical frame of the memory game: the hard deal's eighteen cards whirling round the middle.
// The camera is switched off so the frame is logic, physics and animation only.

#include "app/games/puzzles/memory/ClickMemoryCardManager.h"
#include "app/games/puzzles/memory/MemoryCardsScript.h"
#include "app/games/puzzles/memory/MemoryGameManager.h"
#include "app/games/puzzles/memory/ShuffledCardsManager.h"
#include "engine/core/ObjectQueries.h"
#include "engine/render/Camera.h"
#include "games/GameTestKit.h"

#include <benchmark/benchmark.h>

namespace {

using Pemlo::MemoryGame::MemoryGameManager;
using Pemlo::MemoryGame::ShuffledCardsManager;

void BM_MemoryWhirlFrame(benchmark::State& state) {
    Pemlo::gametest::GameSession session(Pemlo::EMiniGame::MEMORY_GAME);
    if (!session.EnterFromCarousel() ||
        !session.StepUntil([] { return MemoryGameManager::GetInstance()->IsLoaded(); })) {
        state.SkipWithError("the game did not open");
        return;
    }
    MemoryGameManager::GetInstance()->SetGameDifficulty(Pemlo::EGameDifficulty::HARD);
    if (!session.StepUntil([] { return ShuffledCardsManager::GetInstance()->IsShuffleSoundOn(); },
                           900)) {
        state.SkipWithError("the cards never whirled");
        return;
    }
    engine::Camera::Main()->SetEnabled(false);
    // Each pass replays the same second of whirling from a fresh deal, so every frame timed is
    // a frame of the whirl.
    int frames = 0;
    for (auto _ : state) {
        session.Step();
        if (++frames == 50) {
            state.PauseTiming();
            frames = 0;
            if (!ShuffledCardsManager::GetInstance()->IsShuffleSoundOn()) {
                MemoryGameManager::GetInstance()->OnClickReturnToDifficultyMenu();
                MemoryGameManager::GetInstance()->SetGameDifficulty(Pemlo::EGameDifficulty::HARD);
                (void)session.StepUntil(
                    [] { return ShuffledCardsManager::GetInstance()->IsShuffleSoundOn(); }, 900);
            }
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MemoryWhirlFrame)->Unit(benchmark::kMicrosecond);

} // namespace
