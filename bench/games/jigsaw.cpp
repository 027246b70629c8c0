// The jigsaw at 960x540 on its hardest layout, opened from the carousel with the nine pieces in
// the tray: the frame logic of a piece under a moving finger (drag handler and the pushes of
// the tray), and whole headless frames with the software renderer while a finger drags.
#include "app/games/puzzles/jigsaw/ButtonSelectPuzzleDifficulty.h"
#include "app/games/puzzles/jigsaw/PuzzleGameManager.h"
#include "app/games/puzzles/jigsaw/PuzzlePieceScript.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "tests/games/GameTestKit.h"

#include <benchmark/benchmark.h>

namespace {

using Pemlo::PuzzleGame::PuzzleGameManager;
using Pemlo::PuzzleGame::PuzzlePieceScript;

// Opens the puzzle on its hard setting and times dragging the first tray piece at two levels. Both
// benchmarks get their session from the same helper, which returns null when the game can't be
// entered or play doesn't begin, and they report that as an error. The logic benchmark calls the
// piece's drag handlers directly and never steps the session while timing. The frame benchmark
// sends touches through the input system and steps whole frames.
std::unique_ptr<Pemlo::gametest::GameSession> OpenHardPuzzle() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    auto session = std::make_unique<Pemlo::gametest::GameSession>(Pemlo::EMiniGame::PUZZLE);
    if (!session->EnterFromCarousel()) {
        return nullptr;
    }
    // Find is tested for null first, since the predicate may run before a manager exists.
    session->StepUntil(
        [] { return PuzzleGameManager::Find() && PuzzleGameManager::Find()->loaded(); }, 600);
    for (auto* button :
         engine::FindObjectsOfType<Pemlo::PuzzleGame::ButtonSelectPuzzleDifficulty>()) {
        if (button->difficulty() == Pemlo::EGameDifficulty::HARD) {
            session->Tap(button->GetGameObject());
        }
    }
    // The limit comes to 1200, double the 600 given to loading.
    if (!session->StepUntil([] { return PuzzleGameManager::Find()->playing(); }, 60 * 20)) {
        return nullptr;
    }
    return session;
}

void BM_JigsawDragLogic(benchmark::State& state) {
    auto session = OpenHardPuzzle();
    // The manager is asked for only when a session exists, and the tray must hold at least one
    // piece. The local session has to outlive this raw pointer.
    PuzzlePieceScript* piece = session ? PuzzleGameManager::Find()->trayPieces()[0] : nullptr;
    if (!piece) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    engine::PointerEventData data;
    data.pointerId = 0;
    data.position = Pemlo::gametest::GameSession::ScreenOf(piece->GetGameObject());
    // Begins the drag once, outside the timing; the loop then reuses the same event and changes
    // only its x.
    piece->OnBeginDrag(data);
    float direction = 1.0f;
    for (auto _ : state) {
        data.position.x += direction * 5.0f;
        // Turns after passing a bound: 898 becomes 903, the direction flips, and the next pass
        // returns to 898.
        if (data.position.x > 900.0f || data.position.x < 60.0f) {
            direction = -direction;
        }
        piece->OnDrag(data);
    }
}
BENCHMARK(BM_JigsawDragLogic)->Unit(benchmark::kMicrosecond);

void BM_JigsawDragFrame(benchmark::State& state) {
    auto session = OpenHardPuzzle();
    PuzzlePieceScript* piece = session ? PuzzleGameManager::Find()->trayPieces()[0] : nullptr;
    if (!piece) {
        state.SkipWithError("the puzzle did not start");
        return;
    }
    engine::Vector2 at = Pemlo::gametest::GameSession::ScreenOf(piece->GetGameObject());
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
    // Lets the press be handled before the first move arrives.
    session->Step(2);
    float direction = -1.0f;
    for (auto _ : state) {
        at.x += direction * 5.0f;
        if (at.x > 900.0f || at.x < 60.0f) {
            direction = -direction;
        }
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, at);
        session->Step();
    }
}
BENCHMARK(BM_JigsawDragFrame)->Unit(benchmark::kMillisecond);

} // namespace
