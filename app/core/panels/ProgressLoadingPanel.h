#pragma once

#include "app/core/panels/AFadingPanel.h"
#include "engine/ui/Text.h"

#include <string>

namespace Pemlo {

// A spinner with a progress text, or a description that can hide the panel after
// `m_closeTimer` seconds.
class ProgressLoadingPanel : public AFadingPanel<ProgressLoadingPanel> {
    ENGINE_OBJECT(ProgressLoadingPanel, AFadingPanel<ProgressLoadingPanel>,
                  "Pemlo::ProgressLoadingPanel")
public:
    static void Show() { OpenFaded(); }
    static void Hide() { CloseFaded(); }

    // Shows `progress` followed by " %".
    void SetProgressText(const std::string& progress);
    // True shows the description instead of the spinner and progress; the text is set either
    // way. With `autoHide` the panel hides after `m_closeTimer` seconds.
    void DisplayDescription(bool display, const std::string& text, bool autoHide = true);

protected:
    void OnOpenLoadingPanel() override;

private:
    friend class AFadingPanel<ProgressLoadingPanel>;
    engine::Routine AutoHideCO();

    int m_sortingOrder = 500;
    engine::Ref<engine::GameObject> m_spinnerObj;
    engine::Ref<engine::Text> m_progressText;
    engine::Ref<engine::Text> m_descriptionText;
    float m_closeTimer = 5.0f; // seconds
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    ENGINE_FIELDS(m_sortingOrder, m_spinnerObj, m_progressText, m_descriptionText, m_closeTimer,
                  m_canvasGroup)

    // Runtime state
    engine::RoutineHandle m_autoHide;
};

} // namespace Pemlo
