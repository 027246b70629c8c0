/*
 * Declares the notice for online services that did not start, built on the shared fading panel.
 */
#pragma once

#include "app/core/panels/AFadingPanel.h"
#include "engine/ui/Button.h"

namespace Pemlo {

// The engine's online services did not start. Its close button hides it; closing raises
// Event_NoticeMenuClose(false).
class DownloadServerIssueLoadingPanel : public AFadingPanel<DownloadServerIssueLoadingPanel> {
    ENGINE_OBJECT(DownloadServerIssueLoadingPanel, AFadingPanel<DownloadServerIssueLoadingPanel>,
                  "Pemlo::DownloadServerIssueLoadingPanel")
public:
    static void Show(bool fadeIn = true, bool fadeOut = true);
    static void Hide() { CloseFaded(); }

    void OnCreated() override;
    void OnClosePressed() { Hide(); }

protected:
    void OnCloseLoadingPanel() override;

private:
    // The base class reads the private m_canvasGroup and m_sortingOrder of this class, so it needs
    // the friendship.
    friend class AFadingPanel<DownloadServerIssueLoadingPanel>;
    // AFadingPanel detects this field by its name at compile time; renamed, the panel would take
    // one more than the stack's order instead.
    int m_sortingOrder = 1000;
    engine::Ref<engine::Button> m_closeButton;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    ENGINE_FIELDS(m_sortingOrder, m_closeButton, m_canvasGroup)
};

} // namespace Pemlo
