#pragma once

#include "app/core/panels/PanelFade.h"
#include "app/core/panels/SO_AppLoadingPanels.h"
#include "framework/panels/ALoadingPanel.h"

namespace Pemlo {

// What every notice and loading panel of the app shares: it opens transparent and fades its
// canvas group `m_canvasGroup` in and out. A panel with a field `m_sortingOrder` takes that
// order when it opens; the others take one more than the stack gave them. T declares the fields
// (its documents name them) and befriends this class.
template <typename T>
class AFadingPanel : public Kavri::ALoadingPanel<T> {
    using Base = Kavri::ALoadingPanel<T>;

protected:
    // Without the fade-in the panel stays transparent, or turns opaque at once when `opaque`.
    static void OpenFaded(bool fadeIn = true, bool opaque = false) {
        SO_AppLoadingPanels::EnsureListed();
        Base::Open();
        T* panel = Base::GetInstance();
        if (!panel) {
            return;
        }
        if (fadeIn) {
            PanelFade::FadeIn(panel->m_canvasGroup);
        } else if (opaque) {
            PanelFade::SetAlpha(panel->m_canvasGroup, 1.0f);
        }
    }

    static void CloseFaded(bool fadeOut = true) {
        T* panel = Base::GetInstance();
        if (!panel || !fadeOut) {
            Base::Close(); // without an instance this logs that there is nothing to close
            return;
        }
        // A hide asked again while one fades out (a wait loop asks every frame) keeps that one,
        // or it would never end.
        AFadingPanel* fading = panel;
        if (fading->m_closing) {
            return;
        }
        fading->m_closing = true;
        PanelFade::FadeOut(panel->m_canvasGroup, [] { Base::Close(); });
    }

    void OnOpenLoadingPanel() override {
        Base::OnOpenLoadingPanel();
        m_closing = false;
        T& self = static_cast<T&>(*this);
        if constexpr (requires { self.m_sortingOrder; }) {
            PanelFade::SetSortingOrder(self, self.m_sortingOrder);
        } else {
            PanelFade::RaiseAboveStackOrder(self);
        }
        PanelFade::SetAlpha(self.m_canvasGroup, 0.0f);
    }

private:
    bool m_closing = false;
};

} // namespace Pemlo
