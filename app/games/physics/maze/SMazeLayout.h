#pragma once

#include "engine/core/ContentRef.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Pemlo::AnimalMaze {

// Where things go in one maze template. World units; the template is made at its own position.
struct SMazeLayout {
    ENGINE_RECORD(SMazeLayout, "Pemlo::AnimalMaze::SMazeLayout")
    // Names the template; the manager's own list is what loads.
    engine::ContentRef mazeAsset;
    // The camera's position for the first segment.
    engine::Vector3 cameraStartingPos;
    engine::Vector2 playerStartingPos;
    // One item is put on each.
    std::vector<engine::Vector2> interactableSpawnPoints;
    // The parent stands on one of them, drawn each time.
    std::vector<engine::Vector2> parentAnimalSpawnPoints;
    ENGINE_FIELDS(mazeAsset, cameraStartingPos, playerStartingPos, interactableSpawnPoints,
                  parentAnimalSpawnPoints)
};

} // namespace Pemlo::AnimalMaze
