/*
 * Animates a menu purely through its canvas group's alpha. Both directions go through FadeTo,
 * which invokes the given action list when the fade completes.
 */
#include "framework/menus/FadeMenuTween.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "framework/menus/MenuTweenParts.h"

namespace Kavri {

ENGINE_REGISTER(FadeMenuTween)

void FadeMenuTween::PlayShow() {
    if (engine::CanvasGroup* group = MenuTweenCanvasGroup(*this, m_canvasGroup)) {
        // Starts the show from fully transparent; a missing group is left for FadeTo to report.
        group->SetAlpha(0.0f);
    }
    FadeTo(1.0f, &FadeMenuTween::m_onShowComplete);
}

void FadeMenuTween::PlayHide() {
    FadeTo(0.0f, &FadeMenuTween::m_onHideComplete);
}

// The member pointer selects which completion list to invoke, so show and hide share the handling
// of a missing group.
void FadeMenuTween::FadeTo(float alpha, VoidAction FadeMenuTween::*done) {
    engine::CanvasGroup* group = MenuTweenCanvasGroup(*this, m_canvasGroup);
    if (!group) {
        // Nothing to fade: finish at once so the menu's transition still ends.
        engine::Log::ErrorF("{} on '{}' has no canvas group to fade", GetType().fullName,
                            GetGameObject().Name());
        (this->*done).Invoke();
        return;
    }
    engine::Tweens::Fade(*group, alpha, m_timeValue)
        .SetEase(m_tweenType)
        .OnComplete(InvokeLater(*this, done));
}

} // namespace Kavri
