#pragma once

#include "app/games/puzzles/spot_difference/SpotDifferenceObject.h"
#include "engine/core/Ref.h"
#include "framework/runtime/SceneSingleton.h"

#include <vector>

namespace Pemlo::SpotTheDifference {

// On each variation template: its hotspots, and their clones on the complete picture, made
// before the variation's first frame so a difference can be tapped on either picture.
class VariantDifferencesManager : public Kavri::SceneSingleton<VariantDifferencesManager> {
    ENGINE_OBJECT(VariantDifferencesManager, engine::Component,
                  "Pemlo::SpotTheDifference::VariantDifferencesManager")
public:
    VariantDifferencesManager() = default;

    void OnStarted() override;

    // Marks difference `index` found on both pictures.
    void SetDifferenceAsClicked(int index);
    std::size_t HotspotCount() const { return m_spotDifferenceObjects.size(); }
    const std::vector<engine::Ref<SpotDifferenceObject>>& Hotspots() const {
        return m_spotDifferenceObjects;
    }
    const std::vector<engine::Ref<SpotDifferenceObject>>& Clones() const {
        return m_spotDifferencesList;
    }

private:
    std::vector<engine::Ref<SpotDifferenceObject>> m_spotDifferenceObjects;

    // Runtime state.
    std::vector<engine::Ref<SpotDifferenceObject>> m_spotDifferencesList;

    ENGINE_FIELDS(m_spotDifferenceObjects)
};

} // namespace Pemlo::SpotTheDifference
