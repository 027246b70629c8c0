#pragma once

#include "engine/core/ContentRef.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace Pemlo::AnimalMaze {

// One baby-and-parent pair with the items laid out in its mazes.
struct SAnimalPairs {
    ENGINE_RECORD(SAnimalPairs, "Pemlo::AnimalMaze::SAnimalPairs")
    engine::ContentRef babyAnimalAsset;
    engine::ContentRef parentAnimalAsset;
    std::vector<engine::ContentRef> interactableObjectAssets;
    ENGINE_FIELDS(babyAnimalAsset, parentAnimalAsset, interactableObjectAssets)
};

} // namespace Pemlo::AnimalMaze
