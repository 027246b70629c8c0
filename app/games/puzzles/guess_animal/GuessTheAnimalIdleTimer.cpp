/*
 * Counts down in one-second ticks, shows a hint object once the count has dropped below zero, then
 * hides it and starts the count anew.
 */
#include "app/games/puzzles/guess_animal/GuessTheAnimalIdleTimer.h"

namespace Pemlo::GuessTheAnimal {

ENGINE_REGISTER(GuessTheAnimalIdleTimer)

void GuessTheAnimalIdleTimer::OnStarted() {
    Component::OnStarted();
    ResetTimer();
    StartRoutine(TickCO());
}

void GuessTheAnimalIdleTimer::ResetTimer() {
    m_timer = m_idleTime;
    if (engine::GameObject* hint = m_hintObject.Get()) {
        hint->SetActive(false);
    }
}

engine::Routine GuessTheAnimalIdleTimer::PlayHintCO() {
    if (engine::GameObject* hint = m_hintObject.Get()) {
        hint->SetActive(true);
    }
    const double delay = m_hintDelay;
    co_await engine::WaitSeconds(delay);
    ResetTimer();
}

engine::Routine GuessTheAnimalIdleTimer::TickCO() {
    for (;;) {
        co_await engine::WaitSeconds(1.0);
        if (m_isPaused) {
            continue;
        }
        // The test comes before the decrement, so a count of 6 reads -1 at the eighth tick and the
        // hint shows then. No tick is counted while the hint is up.
        if (m_timer < 0.0f) {
            co_await PlayHintCO();
        }
        m_timer -= 1.0f;
    }
}

} // namespace Pemlo::GuessTheAnimal
