/*
 * Lights the fireworks images one by one in a routine, giving each a randomly drawn colour. Both
 * public starters launch the same routine, which shares the list of taken colour indexes with
 * DrawColorIndex and empties it at the end.
 */
#include "app/core/kit/VictoryFireworksScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace Pemlo {

ENGINE_REGISTER(VictoryFireworksScript)

void VictoryFireworksScript::OnClickPlayFireworks() {
    StartRoutine(FireworksRun());
}

void VictoryFireworksScript::PlayVictoryFireworks() {
    StartRoutine(FireworksRun());
}

// Needs at least one colour, which FireworksRun checks before calling. With 3 colours and indexes
// 0 and 2 taken, the loop redraws until 1 comes up; a fourth draw clears the list first and may
// return any of the three.
int VictoryFireworksScript::DrawColorIndex() {
    const int count = static_cast<int>(m_fireworksColors.size());
    // Every colour taken: this run goes on with repeats rather than wait for ever.
    if (static_cast<int>(m_randomColorsIndexList.size()) >= count) {
        m_randomColorsIndexList.clear();
    }
    int index = 0;
    do {
        index = engine::Random::Range(0, count);
    } while (std::find(m_randomColorsIndexList.begin(), m_randomColorsIndexList.end(), index) !=
             m_randomColorsIndexList.end());
    m_randomColorsIndexList.push_back(index);
    return index;
}

engine::Routine VictoryFireworksScript::FireworksRun() {
    if (m_fireworksColors.empty() && !m_fireworksImages.empty()) {
        engine::Log::WarningF("{}: fireworks without colours keep their images' own colour",
                              GetGameObject().Name());
    }
    for (const auto& image : m_fireworksImages) {
        if (image) {
            image->GetGameObject().SetActive(true);
            if (!m_fireworksColors.empty()) {
                image->SetColor(m_fireworksColors[static_cast<std::size_t>(DrawColorIndex())]);
            }
        }
        // The wait also follows an empty slot and the last image, so the taken indexes stay
        // readable for one more delay.
        co_await engine::WaitSeconds(m_delayBetweenFireworks);
    }
    m_randomColorsIndexList.clear();
}

} // namespace Pemlo
