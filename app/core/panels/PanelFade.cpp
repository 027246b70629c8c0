/*
 * Sets and animates the opacity of panels and sets their draw order. Each opacity change first
 * cancels the tween running on the group, so the latest call decides the final alpha. A fade
 * without a group logs an error and counts as finished, so a caller waiting for its callback still
 * goes on.
 */
#include "app/core/panels/PanelFade.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/math/Easing.h"
#include "engine/ui/Canvas.h"
#include "framework/panels/ALoadingPanelBase.h"

namespace Pemlo::PanelFade {

void SetAlpha(const engine::Ref<engine::CanvasGroup>& group, float alpha) {
    if (engine::CanvasGroup* live = group.Get()) {
        // A tween left running would write over the value set here.
        engine::Tweens::Cancel(*live);
        live->SetAlpha(alpha);
    }
}

void FadeIn(const engine::Ref<engine::CanvasGroup>& group, std::function<void()> done) {
    engine::CanvasGroup* live = group.Get();
    if (!live) {
        engine::Log::Error("Panel has no canvas group to fade in; give its template one");
        if (done) {
            done();
        }
        return;
    }
    engine::Tweens::Cancel(*live);
    auto tween = engine::Tweens::Fade(*live, 1.0f, kSeconds);
    tween.SetEase(engine::Ease::OutCubic);
    // The callback is optional for a fade-in.
    if (done) {
        tween.OnComplete(std::move(done));
    }
}

void FadeOut(const engine::Ref<engine::CanvasGroup>& group, std::function<void()> done) {
    engine::CanvasGroup* live = group.Get();
    if (!live) {
        engine::Log::Error("Panel has no canvas group to fade out; closing it at once");
        if (done) {
            done();
        }
        return;
    }
    engine::Tweens::Cancel(*live);
    engine::Tweens::Fade(*live, 0.0f, kSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(std::move(done));
}

void RaiseAboveStackOrder(Kavri::ALoadingPanelBase& panel) {
    engine::Canvas* canvas = panel.canvas();
    // Counts from the present order: 500 becomes 501, and a second call would make it 502, so it
    // belongs once after each push.
    canvas->SetSortingOrder(canvas->SortingOrder() + 1);
}

void SetSortingOrder(Kavri::ALoadingPanelBase& panel, int order) {
    panel.canvas()->SetSortingOrder(order);
}

} // namespace Pemlo::PanelFade
