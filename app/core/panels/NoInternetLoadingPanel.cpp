/*
 * Handles the player's answer to a lost connection. Both buttons raise a recheck event; cancel
 * then closes the panel, while retry reads the connection state and, if online, starts one
 * redirect routine. In the base scene that routine hands over to the start-up chain, elsewhere it
 * waits for the menus and loads the base scene.
 */
#include "app/core/panels/NoInternetLoadingPanel.h"

#include "app/core/panels/MenuWaits.h"
#include "app/core/panels/PanelButtons.h"
#include "app/core/panels/PanelEvents.h"
#include "app/core/services/OnlineConnectionHandler.h"
#include "framework/events/EventManager.h"
#include "framework/scenes/SceneManager.h"

namespace Pemlo {

ENGINE_REGISTER(NoInternetLoadingPanel)

void NoInternetLoadingPanel::OnCreated() {
    AFadingPanel::OnCreated();
    WireButton(m_retryButton, *this, &NoInternetLoadingPanel::OnRetryPressed, "retry button");
    WireButton(m_cancelButton, *this, &NoInternetLoadingPanel::OnCancelPressed, "cancel button");
    // Starts idle, whatever state the template was saved in.
    ShowLoadingGO(false);
}

void NoInternetLoadingPanel::ShowLoadingGO(bool show) {
    SetActive(m_loadingGO, show);
    for (const auto* button : {&m_retryButton, &m_cancelButton}) {
        if (engine::Button* live = button->Get()) {
            live->SetInteractable(!show);
        }
    }
}

void NoInternetLoadingPanel::OnRetryPressed() {
    Kavri::EventManager::AddEvent(EventInternet_RecheckConnection(true));
    ShowLoadingGO(true);
    // On success the indicator stays on, so the buttons take no presses while the redirect waits
    // for the menus.
    if (OnlineConnectionHandler::IsInternetConnected()) {
        CheckCanRedirectToMainMenu();
    } else {
        ShowLoadingGO(false);
    }
}

void NoInternetLoadingPanel::OnCancelPressed() {
    Kavri::EventManager::AddEvent(EventInternet_RecheckConnection(false));
    Hide();
}

void NoInternetLoadingPanel::CheckCanRedirectToMainMenu() {
    // One redirect at a time: a second would reload the base scene twice.
    if (!IsRoutineRunning(m_redirect)) {
        m_redirect = StartRoutine(RedirectCO());
    }
}

engine::Routine NoInternetLoadingPanel::RedirectCO() {
    if (OnlineConnectionHandler::IsBaseScene()) {
        // The start-up chain tests the connection again itself and goes on.
        Kavri::EventManager::AddEvent(EventInternet_RecheckConnection(false));
        Hide();
        co_return;
    }
    // The panel stays up during this wait and goes just before the load.
    co_await WaitUntilNoMenu();
    Hide();
    Kavri::SceneManager::LoadScene(OnlineConnectionHandler::kBaseScene);
}

} // namespace Pemlo
