#pragma once

#include "engine/core/Component.h"

namespace Pemlo::PlantingGame {

// A drop of water from the hose: it falls straight down to its height and goes.
class WaterDropletScript : public engine::Component {
    ENGINE_OBJECT(WaterDropletScript, engine::Component, "Pemlo::PlantingGame::WaterDropletScript")
public:
    WaterDropletScript() = default;

    void OnFrame() override;

private:
    float m_targetPosY = -3.0f;
    // Units a second.
    float m_dropSpeed = 3.0f;

    ENGINE_FIELDS(m_targetPosY, m_dropSpeed)
};

} // namespace Pemlo::PlantingGame
