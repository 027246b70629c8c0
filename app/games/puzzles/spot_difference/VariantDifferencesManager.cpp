/*
 * At start, gives each hotspot of a variation an index, hands it to the round's manager and clones
 * it onto the complete picture. A hotspot and its clone share the index and the owner, so marking
 * an index later reaches both.
 */
#include "app/games/puzzles/spot_difference/VariantDifferencesManager.h"

#include "app/games/puzzles/spot_difference/SpotTheDifferenceManager.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

namespace Pemlo::SpotTheDifference {

ENGINE_REGISTER(VariantDifferencesManager)

void VariantDifferencesManager::OnStarted() {
    SceneSingleton::OnStarted();
    SpotTheDifferenceManager* manager = SpotTheDifferenceManager::GetInstance();
    engine::Transform* complete = manager ? manager->completeImageTransform() : nullptr;
    for (std::size_t i = 0; i < m_spotDifferenceObjects.size(); ++i) {
        SpotDifferenceObject* hotspot = m_spotDifferenceObjects[i].Get();
        if (!hotspot) {
            continue;
        }
        // The index is the slot in the list, empty slots counted: with slot 1 empty, the hotspots
        // in slots 0 and 2 keep 0 and 2.
        const int index = static_cast<int>(i);
        hotspot->Init(index);
        hotspot->SetOwner(this);
        if (manager) {
            manager->AddDifference(hotspot);
        }
        if (!complete) {
            continue;
        }
        // Only the original went to AddDifference; the clone is kept just in this object's own
        // list.
        if (auto* clone = engine::Instantiate(*hotspot, complete)) {
            clone->Init(index);
            clone->SetOwner(this);
            m_spotDifferencesList.emplace_back(clone);
        }
    }
}

void VariantDifferencesManager::SetDifferenceAsClicked(int index) {
    for (auto* list : {&m_spotDifferenceObjects, &m_spotDifferencesList}) {
        for (auto& spot : *list) {
            if (spot && spot->differenceIndex() == index) {
                spot->SetClicked();
            }
        }
    }
}

} // namespace Pemlo::SpotTheDifference
