#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

#include <memory>
#include <vector>

namespace Pemlo::AnimalVet {

// Arranges a close-up's template as it is made: a spawner fills its slots with distinct piece
// templates, otherwise a random subset of its slots is shown. Draws take from what there is, so
// a template with too few pieces or slots still gets ready.
class AnimalVetPuzzleSorting : public engine::Component {
    ENGINE_OBJECT(AnimalVetPuzzleSorting, engine::Component,
                  "Pemlo::AnimalVet::AnimalVetPuzzleSorting")
public:
    AnimalVetPuzzleSorting() = default;

    void OnCreated() override;
    bool GetPuzzleReady() const { return m_puzzleReady; }
    const std::vector<int>& CreatedPuzzleIndex() const { return m_createdPuzzleIndex; }

private:
    engine::Routine ReadyCO();

    bool m_useAsSpawner = false;
    std::vector<engine::Ref<engine::Transform>> m_puzzlePrefabSlots;
    std::vector<std::shared_ptr<engine::Template>> m_puzzlePrefabs;
    // Shown slots in subset mode: from the lower bound to the upper bound - 1.
    int m_minSpawnCount = 6;
    int m_maxSpawnCount = 8;

    // Runtime state.
    std::vector<int> m_createdPuzzleIndex;
    bool m_puzzleReady = false;

    ENGINE_FIELDS(m_useAsSpawner, m_puzzlePrefabSlots, m_puzzlePrefabs, m_minSpawnCount,
                  m_maxSpawnCount)
};

} // namespace Pemlo::AnimalVet
