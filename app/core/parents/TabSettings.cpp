#include "app/core/parents/TabSettings.h"

#include "app/core/save/SaveData_v01.h"
#include "app/core/services/PushNotificationsHandler.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Pemlo {

ENGINE_REGISTER(TabSettings)

namespace {
// A sliding switch shows its value only when the value changes with its notice; a value set
// without one is shown here: the handle's place and the "on" fill.
void ShowSwitch(engine::Toggle& toggle, bool on) {
    if (auto* custom = toggle.GetGameObject().GetComponent<Kavri::CustomUIToggle>()) {
        custom->OverrideSwitch(on);
    }
    if (engine::Graphic* fill = toggle.TargetGraphic()) {
        fill->SetEnabled(on);
    }
}
} // namespace

void TabSettings::OnCreated() {
    ATab::OnCreated();
    if (m_notificationsToggle) {
        m_notificationsCustomUIToggle = engine::Ref<Kavri::CustomUIToggle>(
            m_notificationsToggle->GetGameObject().GetComponent<Kavri::CustomUIToggle>());
    }
    if (m_dlGameOverWiFiToggle) {
        m_dlGameOverWiFiToggle->SetIsOnWithoutNotify(
            SaveData_v01::GetInstance().downloadOverWiFi());
        m_wifiListener = m_dlGameOverWiFiToggle->AddValueChangedListener(
            [self = engine::Ref<TabSettings>(this)](bool isOn) {
                if (self) {
                    self->OnWifiToggleChanged(isOn);
                }
            });
    }
    if (m_notificationsToggle) {
        m_notificationsToggle->SetIsOnWithoutNotify(
            PushNotificationsHandler::GetInstance().GetIsNotificationsEnabled());
        m_notificationsListener = m_notificationsToggle->AddValueChangedListener(
            [self = engine::Ref<TabSettings>(this)](bool isOn) {
                if (self) {
                    self->OnNotificationsToggleChanged(isOn);
                }
            });
    }
}

void TabSettings::OnStarted() {
    ATab::OnStarted();
    // The switches learn their authored handle places at their own creation, which may come
    // after this tab's: their first look is set once everything is created.
    if (m_dlGameOverWiFiToggle) {
        ShowSwitch(*m_dlGameOverWiFiToggle, m_dlGameOverWiFiToggle->IsOn());
    }
    ShowNotificationPermission();
}

void TabSettings::OnDestroyed() {
    if (m_dlGameOverWiFiToggle) {
        m_dlGameOverWiFiToggle->RemoveValueChangedListener(m_wifiListener);
    }
    if (m_notificationsToggle) {
        m_notificationsToggle->RemoveValueChangedListener(m_notificationsListener);
    }
    ATab::OnDestroyed();
}

void TabSettings::OnAppFocus(bool focused) {
    ATab::OnAppFocus(focused);
    // Back from the system's settings page: the permission may have changed there.
    ShowNotificationPermission();
}

void TabSettings::OnTabClosed() {
    SaveData_v01::GetInstance().Save();
}

void TabSettings::OnWifiToggleChanged(bool isOn) {
    SaveData_v01::GetInstance().SetDownloadOverWiFiOption(isOn);
    SaveData_v01::GetInstance().Save();
}

void TabSettings::OnNotificationsToggleChanged(bool /*isOn*/) {
    PushNotificationsHandler::GetInstance().PromptForNotifications();
}

void TabSettings::ShowNotificationPermission() {
    if (!m_notificationsToggle) {
        return;
    }
    const bool enabled = PushNotificationsHandler::GetInstance().GetIsNotificationsEnabled();
    // The value follows too, so the next tap asks from the state the parent sees.
    m_notificationsToggle->SetIsOnWithoutNotify(enabled);
    ShowSwitch(*m_notificationsToggle, enabled);
}

} // namespace Pemlo
