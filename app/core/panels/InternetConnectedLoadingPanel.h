#pragma once

#include "app/core/panels/AFadingPanel.h"
#include "engine/ui/Button.h"

namespace Pemlo {

// Tells the child the connection is back; 2 s after it opens, once no menu is open or moving,
// it reloads "Scene_Base" so the start-up chain runs again online.
class InternetConnectedLoadingPanel : public AFadingPanel<InternetConnectedLoadingPanel> {
    ENGINE_OBJECT(InternetConnectedLoadingPanel, AFadingPanel<InternetConnectedLoadingPanel>,
                  "Pemlo::InternetConnectedLoadingPanel")
public:
    static constexpr double kRedirectDelaySeconds = 2.0;

    static void Show() { OpenFaded(); }
    static void Hide() { CloseFaded(); }

protected:
    void OnOpenLoadingPanel() override;

private:
    friend class AFadingPanel<InternetConnectedLoadingPanel>;
    engine::Routine RedirectCO();

    // Shown on the template; nothing wires it (the panel goes on by itself).
    engine::Ref<engine::Button> m_continueButton;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    ENGINE_FIELDS(m_continueButton, m_canvasGroup)

    // Runtime state
    engine::RoutineHandle m_redirect;
};

} // namespace Pemlo
