#pragma once

#include "app/core/parents/ATab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/CustomUIToggle.h"

namespace Pemlo {

// The settings tab: download over Wi-Fi only (saved at once), notifications (the system's
// permission, never stored here) and the volume sliders, whose values are written when the tab
// closes.
class TabSettings : public ATab {
    ENGINE_OBJECT(TabSettings, ATab, "Pemlo::TabSettings")
public:
    TabSettings() = default;

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    void OnAppFocus(bool focused) override;

protected:
    void OnTabOpened() override {}
    void OnTabClosed() override;

private:
    void OnWifiToggleChanged(bool isOn);
    void OnNotificationsToggleChanged(bool isOn);
    // Shows the real permission on the switch without raising its change.
    void ShowNotificationPermission();

    engine::Ref<engine::Toggle> m_dlGameOverWiFiToggle;
    engine::Ref<engine::Toggle> m_notificationsToggle;

    // Runtime state.
    engine::Ref<Kavri::CustomUIToggle> m_notificationsCustomUIToggle;
    int m_wifiListener = 0;
    int m_notificationsListener = 0;

    ENGINE_FIELDS(m_dlGameOverWiFiToggle, m_notificationsToggle)
};

} // namespace Pemlo
