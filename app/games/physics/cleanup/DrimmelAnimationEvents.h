#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Pemlo::CleanUp {

class VacuumHeadScript;

// What the jeep's arrival and leaving animations call.
class DrimmelAnimationEvents : public engine::Component {
    ENGINE_OBJECT(DrimmelAnimationEvents, engine::Component,
                  "Pemlo::CleanUp::DrimmelAnimationEvents")
public:
    DrimmelAnimationEvents() = default;

    // The end of the leaving animation: the jeep goes, and comes back enabled for the next round.
    void SetObjectInactive();
    void EnableVacuumHeadInteraction();
    void PlayJeepHoverLoopSFX();
    void PlayJeepHoverOutSFX();

private:
    engine::Ref<VacuumHeadScript> m_vacuumHeadScript;

    ENGINE_FIELDS(m_vacuumHeadScript)
    ENGINE_METHODS(SetObjectInactive, EnableVacuumHeadInteraction, PlayJeepHoverLoopSFX,
                   PlayJeepHoverOutSFX)
};

} // namespace Pemlo::CleanUp
