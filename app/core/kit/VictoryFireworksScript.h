#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {
class Image;
}

namespace Pemlo {

// A fireworks variant of the win display: the images light up one after another, each in a
// colour no earlier image of the run took. With fewer colours than images, colours repeat once
// every colour has been used, so a run always ends.
class VictoryFireworksScript : public engine::Component {
    ENGINE_OBJECT(VictoryFireworksScript, engine::Component, "Pemlo::VictoryFireworksScript")
public:
    VictoryFireworksScript() = default;

    // Both start a run; bound to a control or an animation event.
    void OnClickPlayFireworks();
    void PlayVictoryFireworks();

    const std::vector<int>& usedColorIndexes() const { return m_randomColorsIndexList; }

private:
    engine::Routine FireworksRun();
    int DrawColorIndex();

    std::vector<engine::Color> m_fireworksColors;
    std::vector<engine::Ref<engine::Image>> m_fireworksImages;
    // Seconds between two images.
    float m_delayBetweenFireworks = 0.1f;

    // Runtime state: colour indexes already taken in the current run.
    std::vector<int> m_randomColorsIndexList;

    ENGINE_FIELDS(m_fireworksColors, m_fireworksImages, m_delayBetweenFireworks)
    ENGINE_METHODS(OnClickPlayFireworks, PlayVictoryFireworks)
};

} // namespace Pemlo
