/*
 * Animates a menu by tweening its target's scale, with an optional alpha fade alongside. Only the
 * scale tween carries the completion callback, because it runs whether or not there is a group to
 * fade.
 */
#include "framework/menus/BasicMenuTween.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "framework/menus/MenuTweenParts.h"

namespace Kavri {

ENGINE_REGISTER(BasicMenuTween)

engine::Transform* BasicMenuTween::targetTransform() {
    return m_targetTransform ? m_targetTransform.Get() : &GetTransform();
}

engine::CanvasGroup* BasicMenuTween::FadeGroup() const {
    return m_enableAlphaTween ? MenuTweenCanvasGroup(*this, m_canvasGroup) : nullptr;
}

void BasicMenuTween::PlayShow() {
    engine::Transform& target = *targetTransform();
    // The start values are set before the tweens begin, so a replay does not start from where the
    // last one ended. With the defaults the scale goes from 0.7 to 1.
    target.SetLocalScale(m_defaultScale);
    if (engine::CanvasGroup* group = FadeGroup()) {
        group->SetAlpha(0.0f);
        engine::Tweens::Fade(*group, 1.0f, m_timeValue).SetEase(m_tweenType);
    }
    engine::Tweens::Scale(target.GetGameObject(), engine::Vector3::One(), m_timeValue)
        .SetEase(m_tweenType)
        .OnComplete(InvokeLater(*this, &BasicMenuTween::m_onShowComplete));
}

void BasicMenuTween::PlayHide() {
    engine::Transform& target = *targetTransform();
    // Start values are not reset here, so a hide leaves from the current alpha and scale.
    if (engine::CanvasGroup* group = FadeGroup()) {
        engine::Tweens::Fade(*group, 0.0f, m_timeValue).SetEase(m_tweenType);
    }
    // The hide always eases out exponentially, whatever the show uses.
    engine::Tweens::Scale(target.GetGameObject(), m_defaultScale, m_timeValue)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete(InvokeLater(*this, &BasicMenuTween::m_onHideComplete));
}

} // namespace Kavri
