#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>

namespace Pemlo::Balancing {

// Which side of the joint-less bridge the fulcrum favours.
enum class WeightDispersion : std::int32_t { Equal = 0, LeftHeavy = 1, RightHeavy = 2 };
ENGINE_ENUM(WeightDispersion, Equal, LeftHeavy, RightHeavy)

} // namespace Pemlo::Balancing
