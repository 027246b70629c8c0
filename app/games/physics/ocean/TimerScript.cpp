/*
 * Counts a round down and shows it as text. The clock is armed on enable but stands still until
 * Event_GameStarted sets tappedOnce; from then on OnFrame subtracts the frame time and redraws.
 * When less than a second is left it raises Event_TimeUp, which comes back through
 * CallTimeFinished to mark the level stopped and, 0.1 s later, swap the text for the time-up
 * object.
 */
#include "app/games/physics/ocean/TimerScript.h"

#include "app/games/physics/ocean/OceanCleanupGameManager.h"
#include "engine/core/Time.h"
#include "framework/events/EventManager.h"

#include <cmath>
#include <fmt/format.h>

namespace Pemlo::OceanCleanup {

ENGINE_REGISTER(TimerScript)

void TimerScript::OnCreated() {
    Component::OnCreated();
    m_timerText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (m_timerText) {
        // The label is taken once here, because DisplayTime overwrites the text and OnDisabled
        // empties it.
        m_textWritten = m_timerText->GetText();
    }
}

void TimerScript::OnEnabled() {
    Component::OnEnabled();
    m_oc_GameManager = engine::Ref<OceanCleanupGameManager>(OceanCleanupGameManager::Find());
    m_timeIsRunning = true;
    remainingTime = m_timeSet;
    tappedOnce = false;
    DisplayTime();
    Kavri::EventManager::AddListener(this, &TimerScript::StartTimerTapped);
    Kavri::EventManager::AddListener(this, &TimerScript::CallTimeFinished);
}

void TimerScript::OnDisabled() {
    Component::OnDisabled();
    if (m_timerText) {
        m_timerText->SetText("");
    }
    if (m_timeUpUIGO) {
        m_timeUpUIGO->SetActive(false);
    }
    Kavri::EventManager::RemoveListener(this, &TimerScript::CallTimeFinished);
    // Removed as well: a hidden countdown must not start on a touch of the next round's
    // submarine before it is shown again.
    Kavri::EventManager::RemoveListener(this, &TimerScript::StartTimerTapped);
}

void TimerScript::OnFrame() {
    Component::OnFrame();
    if (!m_timeIsRunning || !tappedOnce) {
        return;
    }
    // A frame that goes from 1.2 to 0.9 still only redraws, as 00:00; the event follows on the
    // next frame. Without a game manager, or once stoppedLevel is set, it is not raised.
    if (remainingTime >= 1.0f) {
        remainingTime -= engine::Time::DeltaTime();
    } else if (m_oc_GameManager && !m_oc_GameManager->stoppedLevel) {
        m_timeIsRunning = false;
        remainingTime = 0.0f;
        Kavri::EventManager::AddEvent(Event_TimeUp{});
    }
    DisplayTime();
}

void TimerScript::StartTimerTapped(const Event_GameStarted&) {
    if (!tappedOnce) {
        tappedOnce = true;
    }
}

void TimerScript::CallTimeFinished(const Event_TimeUp&) {
    if (m_oc_GameManager) {
        m_oc_GameManager->stoppedLevel = true;
    }
    if (GetGameObject().ActiveInHierarchy()) {
        StartRoutine(TimeUpCO());
    }
}

engine::Routine TimerScript::TimeUpCO() {
    co_await engine::WaitSeconds(0.1);
    // Cleared before the text, or OnFrame would write the time back on its next run.
    m_timeIsRunning = false;
    if (m_timerText) {
        m_timerText->SetText("");
    }
    if (m_timeUpUIGO) {
        m_timeUpUIGO->SetActive(true);
    }
}

void TimerScript::DisplayTime() {
    if (!m_timerText) {
        return;
    }
    // Both parts are rounded down: 75.4 seconds left gives 1 minute and 15 seconds, shown after
    // the label as 01:15.
    const float left = std::max(remainingTime, 0.0f);
    const int minutes = static_cast<int>(std::floor(left / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(left, 60.0f)));
    m_timerText->SetText(fmt::format("{} {:02}:{:02}", m_textWritten, minutes, seconds));
}

// Leaves tappedOnce alone, so a started round counts on at once and one still waiting for its
// touch keeps waiting.
void TimerScript::ResetTimer() {
    m_timeIsRunning = true;
    remainingTime = m_timeSet;
    DisplayTime();
}

void TimerScript::StopAllCO() {
    StopAllRoutines();
}

} // namespace Pemlo::OceanCleanup
