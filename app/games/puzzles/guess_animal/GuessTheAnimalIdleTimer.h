#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Pemlo::GuessTheAnimal {

// Shows the hint when the child has done nothing for a while. Counts whole seconds.
class GuessTheAnimalIdleTimer : public engine::Component {
    ENGINE_OBJECT(GuessTheAnimalIdleTimer, engine::Component,
                  "Pemlo::GuessTheAnimal::GuessTheAnimalIdleTimer")
public:
    GuessTheAnimalIdleTimer() = default;

    void OnStarted() override;

    void ResetTimer();
    engine::Routine PlayHintCO();
    void SetPause(bool paused) { m_isPaused = paused; }
    bool IsPaused() const { return m_isPaused; }
    engine::GameObject* hintObject() const { return m_hintObject.Get(); }

private:
    engine::Routine TickCO();

    // Seconds without a touch before the hint shows.
    float m_idleTime = 6.0f;
    // Seconds the hint stays.
    float m_hintDelay = 3.0f;
    engine::Ref<engine::GameObject> m_hintObject;

    // Runtime state.
    float m_timer = 0.0f;
    bool m_isPaused = false;

    ENGINE_FIELDS(m_idleTime, m_hintDelay, m_hintObject)
};

} // namespace Pemlo::GuessTheAnimal
