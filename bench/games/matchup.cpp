// A typical frame of the match-up: a line drawn from a piece across the field (dots, smoothing,
// the point query, the notes), lifted every 60 frames so it rolls back while the next one is
// drawn. The camera is switched off so the frame is logic, physics and animation only.

#include "app/games/puzzles/matchup/ButtonSelectPairingType.h"
#include "app/games/puzzles/matchup/PairingGameClickManager.h"
#include "app/games/puzzles/matchup/PairingGameManager.h"
#include "app/games/puzzles/matchup/PairingObjectScript.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "games/GameTestKit.h"

#include <benchmark/benchmark.h>

namespace {

using Pemlo::PairingGame::ButtonSelectPairingType;
using Pemlo::PairingGame::PairingGameClickManager;
using Pemlo::PairingGame::PairingGameManager;
using Pemlo::PairingGame::PairingObjectScript;

void BM_MatchupLineFrame(benchmark::State& state) {
    Pemlo::gametest::GameSession session(Pemlo::EMiniGame::ANIMAL_MATCHUP);
    if (!session.EnterFromCarousel()) {
        state.SkipWithError("the game did not open");
        return;
    }
    session.StepSeconds(0.5);
    auto buttons = engine::FindObjectsOfType<ButtonSelectPairingType>();
    if (buttons.empty()) {
        state.SkipWithError("no type buttons");
        return;
    }
    session.Tap(buttons.front()->GetGameObject());
    if (!session.StepUntil([] { return PairingGameManager::GetInstance()->IsRoundPlayable(); })) {
        state.SkipWithError("no round was dealt");
        return;
    }
    PairingObjectScript* piece = nullptr;
    for (auto* candidate : engine::FindObjectsOfType<PairingObjectScript>()) {
        if (candidate->onLeftSide()) {
            piece = candidate;
        }
    }
    if (!piece) {
        state.SkipWithError("no piece was dealt");
        return;
    }
    const engine::Vector2 start =
        Pemlo::gametest::GameSession::ScreenOf(piece->GetTransform().Position());
    engine::Camera::Main()->SetEnabled(false);
    int frame = 0;
    engine::Vector2 at = start;
    for (auto _ : state) {
        const int phase = frame++ % 60;
        if (phase == 0) {
            at = start;
            engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
        } else if (phase == 59) {
            engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, at);
        } else {
            // Up and down across the middle of the field, never reaching the partner.
            at.x = start.x + static_cast<float>(phase) * 4.0f;
            at.y = start.y +
                   ((phase / 10) % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>(phase % 10) * 8.0f;
            engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, at);
        }
        session.Step();
    }
    benchmark::DoNotOptimize(PairingGameClickManager::GetInstance()->fingerPointsCount());
}
BENCHMARK(BM_MatchupLineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
