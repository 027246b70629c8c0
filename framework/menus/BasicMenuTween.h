#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/menus/ITween.h"
#include "framework/ui/TweenEase.h"

namespace Kavri {

// Shows a menu by scaling its target from the default scale up to 1 (and, when switched on,
// fading its canvas group in); hides it the other way.
class BasicMenuTween : public engine::Component, public ITween {
    ENGINE_OBJECT(BasicMenuTween, engine::Component, "Kavri::BasicMenuTween")
public:
    BasicMenuTween() = default;

    // The authored target, or this object's transform.
    engine::Transform* targetTransform() override;
    VoidAction& onShowComplete() override { return m_onShowComplete; }
    VoidAction& onHideComplete() override { return m_onHideComplete; }
    void PlayShow() override;
    void PlayHide() override;

private:
    engine::CanvasGroup* FadeGroup() const;

    TweenEase m_tweenType{engine::Ease::OutExpo};
    float m_timeValue = 0.5f;
    engine::Vector3 m_defaultScale{0.7f, 0.7f, 0.7f};
    engine::Ref<engine::Transform> m_targetTransform;
    bool m_enableAlphaTween = false;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    VoidAction m_onShowComplete;
    VoidAction m_onHideComplete;

    ENGINE_FIELDS(m_tweenType, m_timeValue, m_defaultScale, m_targetTransform, m_enableAlphaTween,
                  m_canvasGroup)
};

} // namespace Kavri
