#pragma once

#include "engine/core/Reflection.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace Pemlo::PairingGame {

// The layout of one round size: one offset per pair on each side (world units, added to the
// side's parent position).
struct SPairsSpawnPos {
    ENGINE_RECORD(SPairsSpawnPos, "Pemlo::PairingGame::SPairsSpawnPos")
    std::vector<engine::Vector2> leftSidePos;
    std::vector<engine::Vector2> rightSidePos;
    ENGINE_FIELDS(leftSidePos, rightSidePos)
};

} // namespace Pemlo::PairingGame
