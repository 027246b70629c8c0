#pragma once

#include "app/core/panels/AFadingPanel.h"

namespace Pemlo {

// A plain fading cover that sits under the other panels.
class FadeLoadingPanel : public AFadingPanel<FadeLoadingPanel> {
    ENGINE_OBJECT(FadeLoadingPanel, AFadingPanel<FadeLoadingPanel>, "Pemlo::FadeLoadingPanel")
public:
    static void Show() { OpenFaded(); }
    static void Hide() { CloseFaded(); }

private:
    friend class AFadingPanel<FadeLoadingPanel>;
    int m_sortingOrder = 50;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    ENGINE_FIELDS(m_sortingOrder, m_canvasGroup)
};

} // namespace Pemlo
