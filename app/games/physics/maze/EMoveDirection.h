#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>

namespace Pemlo::AnimalMaze {

// The way a segment exit pushes the baby into the next segment.
enum class EMoveDirection : std::int32_t { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };
ENGINE_ENUM(EMoveDirection, NONE, UP, DOWN, LEFT, RIGHT)

} // namespace Pemlo::AnimalMaze
