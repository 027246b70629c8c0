/*
 * Declares a general notice whose title, text and close button choice are passed at run time
 * through Init, while opening and fading come from the shared panel base.
 */
#pragma once

#include "app/core/panels/AFadingPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace Pemlo {

// A notice with a title and a text. Closing raises Event_NoticeMenuClose(false).
class GeneralNoticeLoadingPanel : public AFadingPanel<GeneralNoticeLoadingPanel> {
    ENGINE_OBJECT(GeneralNoticeLoadingPanel, AFadingPanel<GeneralNoticeLoadingPanel>,
                  "Pemlo::GeneralNoticeLoadingPanel")
public:
    static void Show(bool fadeIn = true, bool fadeOut = true);
    static void Hide() { CloseFaded(); }

    GeneralNoticeLoadingPanel* Init(const std::string& title, const std::string& content,
                                    bool enableCloseButton);
    void OnCreated() override;
    // A second press during the fade-out changes nothing, because CloseFaded returns early while a
    // close is under way.
    void OnClosePressed() { Hide(); }

protected:
    void OnCloseLoadingPanel() override;

private:
    friend class AFadingPanel<GeneralNoticeLoadingPanel>;
    // The same default as the update and server notices, far above the 50 of FadeLoadingPanel, so
    // the notice is ordered over that cover.
    int m_sortingOrder = 1000;
    engine::Ref<engine::Text> m_textTitle;
    engine::Ref<engine::Text> m_textContent;
    engine::Ref<engine::Button> m_closeButton;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    ENGINE_FIELDS(m_sortingOrder, m_textTitle, m_textContent, m_closeButton, m_canvasGroup)
};

} // namespace Pemlo
