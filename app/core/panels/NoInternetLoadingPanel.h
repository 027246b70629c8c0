#pragma once

#include "app/core/panels/AFadingPanel.h"
#include "engine/ui/Button.h"

namespace Pemlo {

// Tells the child there is no connection and offers retry and cancel. In the base scene it lets
// the start-up chain go on (EventInternet_RecheckConnection(false)); elsewhere a successful
// retry reloads "Scene_Base" so the chain runs again online.
class NoInternetLoadingPanel : public AFadingPanel<NoInternetLoadingPanel> {
    ENGINE_OBJECT(NoInternetLoadingPanel, AFadingPanel<NoInternetLoadingPanel>,
                  "Pemlo::NoInternetLoadingPanel")
public:
    static void Show() { OpenFaded(); }
    static void Hide() { CloseFaded(); }

    // The busy indicator; both buttons take no presses while it shows.
    void ShowLoadingGO(bool show);
    void OnCreated() override;

    // The button actions, public so tests and bound call lists can press them.
    void OnRetryPressed();
    void OnCancelPressed();

private:
    friend class AFadingPanel<NoInternetLoadingPanel>;
    void CheckCanRedirectToMainMenu();
    engine::Routine RedirectCO();

    engine::Ref<engine::Button> m_retryButton;
    engine::Ref<engine::Button> m_cancelButton;
    engine::Ref<engine::GameObject> m_loadingGO;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    ENGINE_FIELDS(m_retryButton, m_cancelButton, m_loadingGO, m_canvasGroup)

    // Runtime state
    engine::RoutineHandle m_redirect;
};

} // namespace Pemlo
