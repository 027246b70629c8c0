// Guess the animal at 960x540, opened from the carousel, while the round's call plays: the
// waveform's work of one frame (the spectrum of the playing source, the line's width curve),
// and whole headless frames with the software renderer.
#include "app/games/puzzles/guess_animal/GuessTheAnimalGameManager.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "framework/audio/AudioHandler.h"
#include "tests/games/GameTestKit.h"

#include <benchmark/benchmark.h>

namespace {

using Pemlo::GuessTheAnimal::GuessTheAnimalGameManager;

// The game with its first round's answers ready, or null.
std::unique_ptr<Pemlo::gametest::GameSession> OpenRound() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    auto session = std::make_unique<Pemlo::gametest::GameSession>(Pemlo::EMiniGame::ANIMAL_SOUND);
    if (!session->EnterFromCarousel()) {
        return nullptr;
    }
    const bool ready = session->StepUntil(
        [] {
            auto* manager = engine::FindObjectOfType<GuessTheAnimalGameManager>();
            return manager && manager->targetAnimal() && manager->waveform() &&
                   manager->waveform()->GetGameObject().ActiveInHierarchy();
        },
        900);
    return ready ? std::move(session) : nullptr;
}

void BM_GuessAnimalWaveformLogic(benchmark::State& state) {
    auto session = OpenRound();
    auto* manager = engine::FindObjectOfType<GuessTheAnimalGameManager>();
    if (!session || !manager) {
        state.SkipWithError("the game's round did not start");
        return;
    }
    const auto clip = manager->targetAnimal()->AnimalSFX;
    // The call plays on through the timing: replayed whenever it ends.
    auto& audio = Kavri::AudioManager::AudioHandler::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        if (!audio.GetAudio(clip) || !audio.GetAudio(clip)->IsPlaying()) {
            audio.Play(clip);
        }
        state.ResumeTiming();
        manager->waveform()->UpdateWaveForm(clip);
    }
}
BENCHMARK(BM_GuessAnimalWaveformLogic)->Unit(benchmark::kMicrosecond);

void BM_GuessAnimalFrame(benchmark::State& state) {
    auto session = OpenRound();
    if (!session) {
        state.SkipWithError("the game's round did not start");
        return;
    }
    for (auto _ : state) {
        session->Step();
    }
}
BENCHMARK(BM_GuessAnimalFrame)->Unit(benchmark::kMillisecond);

} // namespace
