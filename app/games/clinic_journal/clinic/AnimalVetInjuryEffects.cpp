/*
 * Runs an endless loop that changes the marker's scale or colour, then waits and goes round again.
 * Each pass flips m_enlarged, which tells the next pass whether to go out or come back. The loop
 * is started on every enable, and scales are worked out from the size stored at creation.
 */
#include "app/games/clinic_journal/clinic/AnimalVetInjuryEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(AnimalVetInjuryEffects)

void AnimalVetInjuryEffects::OnCreated() {
    Component::OnCreated();
    // Taken once, so repeated factors never multiply up: 1.5 is always one and a half times this
    // size.
    m_startScale = GetTransform().LocalScale();
}

void AnimalVetInjuryEffects::OnEnabled() {
    Component::OnEnabled();
    // Deactivation stopped the previous loop; a fresh one starts.
    if (GetGameObject().ActiveInHierarchy()) {
        m_currentRoutine = StartRoutine(EffectCO());
    }
}

// With the default factors, successive pulses set 1.5, 1.0, 1.5 and so on.
void AnimalVetInjuryEffects::AlterScale(float scaleFactor) {
    GetTransform().SetLocalScale(m_startScale * scaleFactor);
    m_enlarged = !m_enlarged;
}

// Leaves scale, colour and m_enlarged as they stand; nothing is put back.
void AnimalVetInjuryEffects::StopEffects() {
    StopAllRoutines();
    m_currentRoutine = {};
}

engine::Routine AnimalVetInjuryEffects::EffectCO() {
    while (true) {
        switch (m_effectType) {
        case EEffectType::PULSE:
            AlterScale(m_enlarged ? m_defaultScaleFactor : m_newScaleFactor);
            break;
        case EEffectType::LERP:
            co_await SmoothScaleCO(m_newScaleFactor);
            break;
        case EEffectType::COLORPULSE:
            co_await SmoothColourCO();
            break;
        case EEffectType::NONE:
            break;
        }
        // Every pass has to wait here: the PULSE and NONE cases do not suspend on their own and
        // would otherwise spin within one frame.
        co_await engine::WaitSeconds(std::max(0.02f, m_delayBetweenScales));
    }
}

// Advances per frame, not per second: a rate of 0.01 takes about a hundred frames for one way.
engine::Routine AnimalVetInjuryEffects::SmoothScaleCO(float factor) {
    const engine::Vector3 target = m_startScale * factor;
    // A rate of zero or less would never arrive: the smallest step is taken instead.
    const float rate = std::max(m_smoothScalingRate, 0.001f);
    float t = 0.0f;
    while (t <= 1.0f) {
        const float k = engine::Mathf::Clamp(t, 0.0f, 1.0f);
        GetTransform().SetLocalScale(m_enlarged ? engine::Vector3::Lerp(target, m_startScale, k)
                                                : engine::Vector3::Lerp(m_startScale, target, k));
        co_await engine::NextFrame();
        t += rate;
    }
    m_enlarged = !m_enlarged;
}

// Without a renderer the blend still runs its full length, so the loop keeps its rhythm.
engine::Routine AnimalVetInjuryEffects::SmoothColourCO() {
    auto* renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    const float rate = std::max(m_smoothScalingRate, 0.001f);
    float t = 0.0f;
    while (t <= 1.0f) {
        const float k = engine::Mathf::Clamp(t, 0.0f, 1.0f);
        if (renderer) {
            renderer->SetColor(m_enlarged ? engine::Color::Lerp(m_endColor, m_startColor, k)
                                          : engine::Color::Lerp(m_startColor, m_endColor, k));
        }
        co_await engine::NextFrame();
        t += rate;
    }
    m_enlarged = !m_enlarged;
}

} // namespace Pemlo::AnimalVet
