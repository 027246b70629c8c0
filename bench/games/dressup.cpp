// The dress-up room's typical frame of play: a piece held by a finger and moved about the room,
// over the basket and back (camera off: logic, touch queries and the basket's swell only).

#include "app/games/creative/dressup/ClothesBasketScript.h"
#include "app/games/creative/dressup/ClothesHangerScript.h"
#include "app/games/creative/dressup/DressUpManager.h"
#include "app/games/creative/dressup/DressUpRoomManagement.h"
#include "app/games/creative/dressup/DressUp_CharacterSelect.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "games/GameTestKit.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Pemlo::DressUp;
using Pemlo::gametest::GameSession;

// Plays the room as a user would until a shirt can be held, then times frames of dragging it. The
// session opens the game, taps the button of character 0, waits for the page and presses on the
// shirt's hanger. The timed loop then slides that same touch along the straight line between
// hanger and basket, one injected move and one step per iteration. Setup failures that are tested
// end the run with an error instead of a timing.
void BM_DressUpDragFrame(benchmark::State& state) {
    GameSession session(Pemlo::EMiniGame::DRESS_UP);
    if (!session.EnterFromCarousel()) {
        state.SkipWithError("the game did not open");
        return;
    }
    session.Step(5);
    DressUp_CharacterSelect* first = nullptr;
    // The search doesn't stop at a match, so the last button with value 0 wins; first stays null
    // if there is none.
    for (auto* button : engine::FindObjectsOfType<DressUp_CharacterSelect>()) {
        if (button->characterValue() == 0) {
            first = button;
        }
    }
    if (!first) {
        state.SkipWithError("no character button");
        return;
    }
    session.Tap(first->GetGameObject());
    if (!session.StepUntil([] { return DressUpManager::GetInstance()->pageReady; }, 600)) {
        state.SkipWithError("the room did not open");
        return;
    }
    session.StepSeconds(0.5);
    ClothesHangerScript* hanger =
        DressUpRoomManagement::GetInstance()->GetHanger(EClothingCategory::SHIRT);
    engine::Vector2 at =
        GameSession::ScreenOf(hanger->GetClothes()->GetGameObject().GetTransform().Position());
    const engine::Vector2 basket = GameSession::ScreenOf(DressUpRoomManagement::GetInstance()
                                                             ->GetBasket()
                                                             ->GetGameObject()
                                                             .GetTransform()
                                                             .Position());
    // Finger 0 must go down on the piece before the loop sends moves for the same finger.
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, at);
    session.Step(2);
    engine::Camera::Main()->SetEnabled(false);
    // A fixed copy is needed because the loop overwrites at on each pass.
    const engine::Vector2 start = at;
    float t = 0.0f;
    float step = 0.02f;
    for (auto _ : state) {
        // A step of 0.02 makes one crossing about 50 frames. The sign flips only after t has left
        // 0 to 1, so the touch can run slightly past either end.
        t += step;
        if (t > 1.0f || t < 0.0f) {
            step = -step;
        }
        // With start.x 200 and basket.x 600, t = 0.25 gives x = 300.
        at = {start.x + (basket.x - start.x) * t, start.y + (basket.y - start.y) * t};
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, at);
        session.Step();
    }
}
BENCHMARK(BM_DressUpDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
