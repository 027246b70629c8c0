#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Template.h"

#include <memory>
#include <vector>

namespace Pemlo::Balancing {

// So many weights of one type (a template of the manager's type list).
struct SFixedWeightListPhysics {
    ENGINE_RECORD(SFixedWeightListPhysics, "Pemlo::Balancing::SFixedWeightListPhysics")
    std::shared_ptr<engine::Template> weightType;
    int weightAmount = 0;
    ENGINE_FIELDS(weightType, weightAmount)
};

// One fixed level: the fulcrum's shift (world units, positive to the right), the weights fixed in
// each container and the weights offered at the spawners.
struct SLevelSetupPhysics {
    ENGINE_RECORD(SLevelSetupPhysics, "Pemlo::Balancing::SLevelSetupPhysics")
    int fulcrumSetup = 0;
    std::vector<SFixedWeightListPhysics> LeftWeightList;
    std::vector<SFixedWeightListPhysics> RightWeightList;
    std::vector<SFixedWeightListPhysics> WeightList;
    ENGINE_FIELDS(fulcrumSetup, LeftWeightList, RightWeightList, WeightList)
};

} // namespace Pemlo::Balancing
