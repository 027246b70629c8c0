// The download question and the progress panel.
#include "app/core/panels/DownloadNoWiFiPanel.h"
#include "app/core/panels/MenuWaits.h"
#include "app/core/panels/PanelButtons.h"
#include "app/core/panels/PanelEvents.h"
#include "app/core/panels/ProgressLoadingPanel.h"
#include "framework/events/EventManager.h"

namespace Pemlo {

ENGINE_REGISTER(DownloadNoWiFiPanel)
ENGINE_REGISTER(ProgressLoadingPanel)

void DownloadNoWiFiPanel::OnCreated() {
    AFadingPanel::OnCreated();
    WireButton(m_okButton, *this, &DownloadNoWiFiPanel::OnOkPressed, "OK button");
    WireButton(m_cancelButton, *this, &DownloadNoWiFiPanel::OnCancelPressed, "cancel button");
}

void DownloadNoWiFiPanel::OnOpenLoadingPanel() {
    AFadingPanel::OnOpenLoadingPanel();
    // Each opening allows one new answer.
    m_answered = false;
}

void DownloadNoWiFiPanel::Answer(bool continueDL) {
    // Only the first press counts: OK followed by cancel raises one event, with true.
    if (m_answered) {
        return;
    }
    // Set before the event and the hide, so anything they trigger that leads back here finds the
    // question answered.
    m_answered = true;
    Kavri::EventManager::AddEvent(Event_DownloadNoWifiIndicator(continueDL));
    Hide();
}

void ProgressLoadingPanel::OnOpenLoadingPanel() {
    AFadingPanel::OnOpenLoadingPanel();
    // Goes back to the spinner with an empty description, since an earlier use may have left the
    // description showing. Passing false for autoHide keeps this reset from starting the close
    // timer.
    DisplayDescription(false, "", false);
}

void ProgressLoadingPanel::SetProgressText(const std::string& progress) {
    if (engine::Text* text = m_progressText.Get()) {
        text->SetText(progress + " %");
    }
}

void ProgressLoadingPanel::DisplayDescription(bool display, const std::string& text,
                                              bool autoHide) {
    // The spinner and progress text show exactly when the description does not.
    SetActive(m_spinnerObj, !display);
    if (engine::Text* progress = m_progressText.Get()) {
        progress->GetGameObject().SetActive(!display);
    }
    if (engine::Text* description = m_descriptionText.Get()) {
        description->GetGameObject().SetActive(display);
        description->SetText(text);
    }
    // A running timer is neither restarted nor extended: with 5 s set, a description shown 3 s
    // after the first one is hidden 2 s later.
    if (autoHide && !IsRoutineRunning(m_autoHide)) {
        m_autoHide = StartRoutine(AutoHideCO());
    }
}

engine::Routine ProgressLoadingPanel::AutoHideCO() {
    co_await engine::WaitSeconds(m_closeTimer);
    Hide();
}

} // namespace Pemlo
