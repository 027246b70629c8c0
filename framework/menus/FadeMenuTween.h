#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/menus/ITween.h"
#include "framework/ui/TweenEase.h"

namespace Kavri {

// Shows a menu by fading its canvas group in, hides it by fading it out.
class FadeMenuTween : public engine::Component, public ITween {
    ENGINE_OBJECT(FadeMenuTween, engine::Component, "Kavri::FadeMenuTween")
public:
    FadeMenuTween() = default;

    // Only reported; the fade does not move it.
    engine::Transform* targetTransform() override { return m_targetTransform.Get(); }
    VoidAction& onShowComplete() override { return m_onShowComplete; }
    VoidAction& onHideComplete() override { return m_onHideComplete; }
    void PlayShow() override;
    void PlayHide() override;

private:
    void FadeTo(float alpha, VoidAction FadeMenuTween::*done);

    TweenEase m_tweenType{engine::Ease::OutExpo};
    float m_timeValue = 0.5f;
    engine::Ref<engine::Transform> m_targetTransform;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    VoidAction m_onShowComplete;
    VoidAction m_onHideComplete;

    ENGINE_FIELDS(m_tweenType, m_timeValue, m_targetTransform, m_canvasGroup)
};

} // namespace Kavri
