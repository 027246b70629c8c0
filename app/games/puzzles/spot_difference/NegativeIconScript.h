#pragma once

#include "engine/core/Component.h"

namespace Pemlo::SpotTheDifference {

// The miss mark: it plays the miss sound and goes after its life time.
class NegativeIconScript : public engine::Component {
    ENGINE_OBJECT(NegativeIconScript, engine::Component,
                  "Pemlo::SpotTheDifference::NegativeIconScript")
public:
    NegativeIconScript() = default;

    void OnStarted() override;

private:
    engine::Routine LiveCO();

    float m_lifeTimeDuration = 2.0f;

    ENGINE_FIELDS(m_lifeTimeDuration)
};

} // namespace Pemlo::SpotTheDifference
