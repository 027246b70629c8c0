#pragma once

#include "app/core/panels/AFadingPanel.h"

namespace Pemlo {

// The cover behind the start-up chain.
class OverlayLoadingPanel : public AFadingPanel<OverlayLoadingPanel> {
    ENGINE_OBJECT(OverlayLoadingPanel, AFadingPanel<OverlayLoadingPanel>,
                  "Pemlo::OverlayLoadingPanel")
public:
    // Without the fade-in the overlay stays transparent, as its opening leaves it.
    static void Show(bool fadeIn = true) { OpenFaded(fadeIn); }
    static void Hide(bool fadeOut = true) { CloseFaded(fadeOut); }

private:
    friend class AFadingPanel<OverlayLoadingPanel>;
    int m_sortingOrder = 500;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    ENGINE_FIELDS(m_sortingOrder, m_canvasGroup)
};

} // namespace Pemlo
