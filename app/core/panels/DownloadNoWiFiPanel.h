#pragma once

#include "app/core/panels/AFadingPanel.h"
#include "engine/ui/Button.h"

namespace Pemlo {

// Asks whether to download over carrier data although the parents chose Wi-Fi only. Each button
// raises Event_DownloadNoWifiIndicator once (OK true, cancel false) and hides the panel.
class DownloadNoWiFiPanel : public AFadingPanel<DownloadNoWiFiPanel> {
    ENGINE_OBJECT(DownloadNoWiFiPanel, AFadingPanel<DownloadNoWiFiPanel>,
                  "Pemlo::DownloadNoWiFiPanel")
public:
    static void Show() { OpenFaded(); }
    static void Hide() { CloseFaded(); }

    void OnCreated() override;
    void OnOkPressed() { Answer(true); }
    void OnCancelPressed() { Answer(false); }

protected:
    void OnOpenLoadingPanel() override;

private:
    friend class AFadingPanel<DownloadNoWiFiPanel>;
    void Answer(bool continueDL);

    engine::Ref<engine::Button> m_okButton;
    engine::Ref<engine::Button> m_cancelButton;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    ENGINE_FIELDS(m_okButton, m_cancelButton, m_canvasGroup)

    // Runtime state: a second press while the panel fades out would answer twice.
    bool m_answered = false;
};

} // namespace Pemlo
