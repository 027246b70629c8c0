#include "framework/effects/ShakeEffect.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER(ShakeEffect)

void ShakeEffect::OnCreated() {
    engine::Component::OnCreated();
    m_initialPos = GetTransform().Position();
}

void ShakeEffect::Shake(std::function<void()> action) {
    // The shake starts from where the object stands now (a canvas may have placed it since
    // creation) and moves it a little to the side of that place, then back.
    if (m_runningShakes == 0) {
        m_initialPos = GetTransform().Position();
    }
    ++m_runningShakes;
    engine::Ref<ShakeEffect> self(this);
    engine::Tweens::MoveX(GetGameObject(), m_initialPos.x + kShakeOffsetX, kLegSeconds)
        .SetEase(engine::Ease::InOutElastic)
        .OnComplete([self, action = std::move(action)]() mutable {
            ShakeEffect* shake = self.Get();
            if (!shake) {
                return;
            }
            engine::Tweens::Move(shake->GetGameObject(), shake->m_initialPos, kLegSeconds)
                .SetEase(engine::Ease::InOutElastic)
                .OnComplete([self, action = std::move(action)] {
                    if (ShakeEffect* done = self.Get()) {
                        --done->m_runningShakes;
                    }
                    if (action) {
                        action();
                    }
                });
        });
}
