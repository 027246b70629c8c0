#pragma once

#include "app/core/kit/EGameDifficulty.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Pemlo::MemoryGame {

// One card layout: the world places of the cards of one deal (pairs = count / 2). The label is
// not read; a layout is chosen by its place in the manager's list.
struct SCardsSpawnPoints {
    ENGINE_RECORD(SCardsSpawnPoints, "Pemlo::MemoryGame::SCardsSpawnPoints")
    EGameDifficulty gameDifficulty = EGameDifficulty::NONE;
    std::vector<engine::Vector3> spawnPoints;
    ENGINE_FIELDS(gameDifficulty, spawnPoints)
};

} // namespace Pemlo::MemoryGame
