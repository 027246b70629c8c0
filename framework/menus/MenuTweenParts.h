#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/events/Actions.h"

#include <functional>

namespace Kavri {

// The authored canvas group of a menu tween, else the one on its object.
inline engine::CanvasGroup* MenuTweenCanvasGroup(const engine::Component& tween,
                                                 const engine::Ref<engine::CanvasGroup>& authored) {
    return authored ? authored.Get() : tween.GetGameObject().GetComponent<engine::CanvasGroup>();
}

// A completion callback that invokes one of the tween's action lists, if the tween still exists.
template <typename C>
std::function<void()> InvokeLater(C& tween, VoidAction C::*action) {
    engine::Ref<C> weak(&tween);
    return [weak, action] {
        if (C* alive = weak.Get()) {
            (alive->*action).Invoke();
        }
    };
}

} // namespace Kavri
