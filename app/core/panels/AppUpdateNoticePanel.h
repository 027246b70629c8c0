#pragma once

#include "app/core/panels/AFadingPanel.h"
#include "engine/ui/Button.h"

namespace Pemlo {

// The installed version is older than the one the remote configuration asks for. The store
// button opens the store page (setting "app.storeUrl") and leaves the notice up; the
// don't-update button exists only while the update is not forced. Closing raises
// Event_NoticeMenuClose(m_allowAccess).
class AppUpdateNoticePanel : public AFadingPanel<AppUpdateNoticePanel> {
    ENGINE_OBJECT(AppUpdateNoticePanel, AFadingPanel<AppUpdateNoticePanel>,
                  "Pemlo::AppUpdateNoticePanel")
public:
    static constexpr const char* kDefaultStoreUrl = "https://pemlo.org/app";

    // `fadeOut` is kept for callers; the hide decides its own fade.
    static void Show(bool fadeIn = true, bool fadeOut = true);
    static void Hide() { CloseFaded(); }

    void OnCreated() override;
    void OnStorePressed();
    void OnDontUpdatePressed();

protected:
    void OnCloseLoadingPanel() override;

private:
    friend class AFadingPanel<AppUpdateNoticePanel>;
    int m_sortingOrder = 1000;
    engine::Ref<engine::Button> m_storeButton;
    engine::Ref<engine::Button> m_dontUpdate;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    ENGINE_FIELDS(m_sortingOrder, m_storeButton, m_dontUpdate, m_canvasGroup)

    // Runtime state
    bool m_allowAccess = false;
};

} // namespace Pemlo
