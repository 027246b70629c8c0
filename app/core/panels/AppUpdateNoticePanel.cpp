/*
 * Shows the update notice and reports on closing whether the user may go on. The answer starts as
 * false and only the don't-update button sets it, so a close by another path before that press
 * reports false.
 */
#include "app/core/panels/AppUpdateNoticePanel.h"

#include "app/core/panels/PanelButtons.h"
#include "app/core/panels/PanelEvents.h"
#include "app/core/services/RemoteConfigHandler.h"
#include "engine/core/Settings.h"
#include "engine/services/Links.h"
#include "framework/events/EventManager.h"

namespace Pemlo {

ENGINE_REGISTER(AppUpdateNoticePanel)

void AppUpdateNoticePanel::Show(bool fadeIn, bool /*fadeOut*/) {
    // The second argument makes the panel opaque at once when the fade-in is skipped; otherwise it
    // would stay transparent.
    OpenFaded(fadeIn, true);
}

void AppUpdateNoticePanel::OnCreated() {
    AFadingPanel::OnCreated();
    WireButton(m_storeButton, *this, &AppUpdateNoticePanel::OnStorePressed, "store button");
    WireButton(m_dontUpdate, *this, &AppUpdateNoticePanel::OnDontUpdatePressed,
               "don't-update button");
    if (engine::Button* dontUpdate = m_dontUpdate.Get()) {
        // A forced update leaves no way past the notice.
        dontUpdate->GetGameObject().SetActive(!RemoteConfigHandler::GetInstance().ForceUpdate());
    }
}

void AppUpdateNoticePanel::OnStorePressed() {
    engine::Links::OpenUrl(engine::Settings::Get("app.storeUrl", kDefaultStoreUrl));
}

void AppUpdateNoticePanel::OnDontUpdatePressed() {
    if (RemoteConfigHandler::GetInstance().ForceUpdate()) {
        return; // the button is hidden then; a bound call must not get past it either
    }
    // Must be set before Hide, because closing sends this value in the event.
    m_allowAccess = true;
    Hide();
}

void AppUpdateNoticePanel::OnCloseLoadingPanel() {
    Kavri::EventManager::AddEvent(Event_NoticeMenuClose(m_allowAccess));
    AFadingPanel::OnCloseLoadingPanel();
}

} // namespace Pemlo
