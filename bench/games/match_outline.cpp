// A typical frame of match the outline: a sticker dragged back and forth over the board while
// the round's other pieces wait. The camera is switched off so the frame is logic, physics and
// animation only.

#include "app/games/puzzles/match_outline/ClickManager.h"
#include "app/games/puzzles/match_outline/MatchOutlineManager.h"
#include "app/games/puzzles/match_outline/StickerScript.h"
#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "games/GameTestKit.h"

#include <benchmark/benchmark.h>

namespace {

using Pemlo::MatchingOutline::ClickManager;
using Pemlo::MatchingOutline::MatchOutlineManager;
using Pemlo::MatchingOutline::StickerScript;

void BM_MatchOutlineDragFrame(benchmark::State& state) {
    Pemlo::gametest::GameSession session(Pemlo::EMiniGame::MATCH_OUTLINE);
    if (!session.EnterFromCarousel() ||
        !session.StepUntil([] { return MatchOutlineManager::GetInstance()->IsRoundReady(); })) {
        state.SkipWithError("the game did not open");
        return;
    }
    session.Step(5);
    auto stickers = engine::FindObjectsOfType<StickerScript>();
    if (stickers.empty()) {
        state.SkipWithError("no stickers were dealt");
        return;
    }
    engine::Vector2 at = Pemlo::gametest::GameSession::ScreenOf(stickers.front()->GetGameObject());
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
    session.Step(2);
    if (!ClickManager::GetInstance()->IsDragging()) {
        state.SkipWithError("the sticker was not picked up");
        return;
    }
    engine::Camera::Main()->SetEnabled(false);
    float direction = 1.0f;
    for (auto _ : state) {
        at.x += direction * 6.0f;
        if (at.x > 900.0f || at.x < 60.0f) {
            direction = -direction;
        }
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, at);
        session.Step();
    }
    benchmark::DoNotOptimize(ClickManager::GetInstance()->IsDragging());
}
BENCHMARK(BM_MatchOutlineDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
