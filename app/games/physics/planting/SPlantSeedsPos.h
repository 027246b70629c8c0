#pragma once

#include "engine/core/Reflection.h"
#include "engine/math/Vector3.h"

namespace Pemlo::PlantingGame {

// One bag's places, world positions.
struct SPlantSeedsPos {
    ENGINE_RECORD(SPlantSeedsPos, "Pemlo::PlantingGame::SPlantSeedsPos")
    // Where the bag is made.
    engine::Vector3 bagSpawnPos;
    // Where it stands while it is emptied.
    engine::Vector3 bagFixedPos;
    // Where its seed lands.
    engine::Vector3 plantedSeedsPos;
    ENGINE_FIELDS(bagSpawnPos, bagFixedPos, plantedSeedsPos)
};

} // namespace Pemlo::PlantingGame
