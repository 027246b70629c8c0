#pragma once

#include "engine/core/ContentRef.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace Pemlo::SpotTheDifference {

// One scene picture: the complete picture, the constant picture and one variation per level.
struct SSpotTheDifference {
    ENGINE_RECORD(SSpotTheDifference, "Pemlo::SpotTheDifference::SSpotTheDifference")
    engine::ContentRef completedImageAsset;
    engine::ContentRef constantImageAsset;
    std::vector<engine::ContentRef> variationImageAssets;
    ENGINE_FIELDS(completedImageAsset, constantImageAsset, variationImageAssets)
};

} // namespace Pemlo::SpotTheDifference
