#pragma once

#include "app/games/physics/ocean/OceanEvents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Pemlo::OceanCleanup {

class OceanCleanupGameManager;

// The round's countdown: it starts at the child's first touch, reads "label mm:ss", and raises
// Event_TimeUp once, on the first frame with less than a second left.
class TimerScript : public engine::Component {
    ENGINE_OBJECT(TimerScript, engine::Component, "Pemlo::OceanCleanup::TimerScript")
public:
    TimerScript() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void StartTimerTapped(const Event_GameStarted& evt);
    void CallTimeFinished(const Event_TimeUp& evt);
    void DisplayTime();
    void ResetTimer();
    void StopAllCO();

    engine::GameObject* endScreenUI() const { return m_endScreenUI.Get(); }
    bool timeIsRunning() const { return m_timeIsRunning; }
    void SetTimeSet(float seconds) { m_timeSet = seconds; }

    // Seconds left.
    float remainingTime = 0.0f;
    // The round has started (the first touch came).
    bool tappedOnce = false;

private:
    engine::Routine TimeUpCO();

    // The round's length, seconds.
    float m_timeSet = 60.0f;
    engine::Ref<engine::GameObject> m_endScreenUI;
    engine::Ref<engine::GameObject> m_timeUpUIGO;

    // Runtime state.
    bool m_timeIsRunning = false;
    engine::Ref<engine::Text> m_timerText;
    std::string m_textWritten;
    engine::Ref<OceanCleanupGameManager> m_oc_GameManager;

    ENGINE_FIELDS(m_timeSet, m_endScreenUI, m_timeUpUIGO)
};

} // namespace Pemlo::OceanCleanup
