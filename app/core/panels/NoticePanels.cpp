// The two notices that only close.
#include "app/core/panels/DownloadServerIssueLoadingPanel.h"
#include "app/core/panels/GeneralNoticeLoadingPanel.h"
#include "app/core/panels/PanelButtons.h"
#include "app/core/panels/PanelEvents.h"
#include "framework/events/EventManager.h"

namespace Pemlo {

ENGINE_REGISTER(DownloadServerIssueLoadingPanel)
ENGINE_REGISTER(GeneralNoticeLoadingPanel)

void DownloadServerIssueLoadingPanel::Show(bool fadeIn, bool /*fadeOut*/) {
    // The caller's fade-out choice is not used; only the fade-in is passed on.
    OpenFaded(fadeIn, true);
}

void DownloadServerIssueLoadingPanel::OnCreated() {
    AFadingPanel::OnCreated();
    WireButton(m_closeButton, *this, &DownloadServerIssueLoadingPanel::OnClosePressed,
               "close button");
}

void DownloadServerIssueLoadingPanel::OnCloseLoadingPanel() {
    // Raised from the close hook and not from the button, so a close started by code reports as
    // well.
    Kavri::EventManager::AddEvent(Event_NoticeMenuClose(false));
    AFadingPanel::OnCloseLoadingPanel();
}

void GeneralNoticeLoadingPanel::Show(bool fadeIn, bool /*fadeOut*/) {
    OpenFaded(fadeIn, true);
}

// Fills in the panel and returns it, so a caller can chain on the result. A text or button the
// template lacks is skipped and the rest is still set. With enableCloseButton false the button's
// whole object is switched off, and other code has to close the panel.
GeneralNoticeLoadingPanel* GeneralNoticeLoadingPanel::Init(const std::string& title,
                                                           const std::string& content,
                                                           bool enableCloseButton) {
    if (engine::Text* text = m_textTitle.Get()) {
        text->SetText(title);
    }
    if (engine::Text* text = m_textContent.Get()) {
        text->SetText(content);
    }
    if (engine::Button* button = m_closeButton.Get()) {
        button->GetGameObject().SetActive(enableCloseButton);
    }
    return this;
}

void GeneralNoticeLoadingPanel::OnCreated() {
    AFadingPanel::OnCreated();
    // Wired once at creation; Init only switches the button's object on or off, so the listener
    // outlasts repeated Init calls.
    WireButton(m_closeButton, *this, &GeneralNoticeLoadingPanel::OnClosePressed, "close button");
}

void GeneralNoticeLoadingPanel::OnCloseLoadingPanel() {
    // The event carries only the flag, so a listener cannot tell this notice from the server-issue
    // one.
    Kavri::EventManager::AddEvent(Event_NoticeMenuClose(false));
    AFadingPanel::OnCloseLoadingPanel();
}

} // namespace Pemlo
