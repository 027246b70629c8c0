/*
 * Takes the app back through the base scene once it is online: opening the panel starts a single
 * routine that waits, lets the menus settle, hides the panel and then loads the scene.
 */
#include "app/core/panels/InternetConnectedLoadingPanel.h"

#include "app/core/panels/MenuWaits.h"
#include "app/core/services/OnlineConnectionHandler.h"
#include "framework/scenes/SceneManager.h"

namespace Pemlo {

ENGINE_REGISTER(InternetConnectedLoadingPanel)

void InternetConnectedLoadingPanel::OnOpenLoadingPanel() {
    AFadingPanel::OnOpenLoadingPanel();
    // Opening it again (brought to the front) keeps the redirect that runs.
    if (!IsRoutineRunning(m_redirect)) {
        m_redirect = StartRoutine(RedirectCO());
    }
}

engine::Routine InternetConnectedLoadingPanel::RedirectCO() {
    co_await engine::WaitSeconds(kRedirectDelaySeconds);
    // The menus are checked after the delay, so one opened during those 2 s is still waited for.
    co_await WaitUntilNoMenu();
    Hide();
    Kavri::SceneManager::LoadScene(OnlineConnectionHandler::kBaseScene);
}

} // namespace Pemlo
