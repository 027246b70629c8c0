/*
 * Plain level data: a whole-number fulcrum setting and three lists of entries, each pairing a
 * weight template with an amount, all listed for the engine's reflection.
 */
#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Template.h"

#include <memory>
#include <vector>

namespace Pemlo::Balancing {

// The joint-less bridge's level records: as SFixedWeightListPhysics and SLevelSetupPhysics.
struct SFixedWeightList {
    ENGINE_RECORD(SFixedWeightList, "Pemlo::Balancing::SFixedWeightList")
    std::shared_ptr<engine::Template> weightType;
    int weightAmount = 0;
    ENGINE_FIELDS(weightType, weightAmount)
};

struct SLevelSetup {
    ENGINE_RECORD(SLevelSetup, "Pemlo::Balancing::SLevelSetup")
    int fulcrumSetup = 0;
    // The lists start empty, so a default record describes a level without weights.
    std::vector<SFixedWeightList> LeftWeightList;
    std::vector<SFixedWeightList> RightWeightList;
    std::vector<SFixedWeightList> WeightList;
    ENGINE_FIELDS(fulcrumSetup, LeftWeightList, RightWeightList, WeightList)
};

} // namespace Pemlo::Balancing
