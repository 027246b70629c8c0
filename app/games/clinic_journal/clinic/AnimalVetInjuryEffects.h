/*
 * Declares a marker effect that lives on one looping routine, with EEffectType choosing between a
 * jump in scale, a smooth scale blend and a colour blend. The modes share m_enlarged as their
 * direction, and the loop reads the type afresh on each pass.
 */
#pragma once

#include "app/games/clinic_journal/clinic/AnimalVetTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Pemlo::AnimalVet {

// A pulsing or colour-changing injury marker; the loop runs while the object is enabled.
class AnimalVetInjuryEffects : public engine::Component {
    ENGINE_OBJECT(AnimalVetInjuryEffects, engine::Component,
                  "Pemlo::AnimalVet::AnimalVetInjuryEffects")
public:
    AnimalVetInjuryEffects() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void AlterScale(float scaleFactor);
    void StopEffects();
    bool Enlarged() const { return m_enlarged; }

private:
    engine::Routine EffectCO();
    engine::Routine SmoothScaleCO(float factor);
    engine::Routine SmoothColourCO();

    EEffectType m_effectType = EEffectType::NONE;
    // Used by PULSE only; the smooth blend returns to the start scale itself.
    float m_defaultScaleFactor = 1.0f;
    float m_newScaleFactor = 1.5f;
    // Blend progress per frame of the smooth routines.
    float m_smoothScalingRate = 0.01f;
    float m_delayBetweenScales = 1.0f;
    engine::Color m_startColor = engine::Color::White();
    // Both colours default to white, so COLORPULSE shows no change until one is set.
    engine::Color m_endColor = engine::Color::White();

    // Runtime state.
    engine::Vector3 m_startScale = engine::Vector3::One();
    bool m_enlarged = false;
    engine::RoutineHandle m_currentRoutine;

    ENGINE_FIELDS(m_effectType, m_defaultScaleFactor, m_newScaleFactor, m_smoothScalingRate,
                  m_delayBetweenScales, m_startColor, m_endColor)
};

} // namespace Pemlo::AnimalVet
