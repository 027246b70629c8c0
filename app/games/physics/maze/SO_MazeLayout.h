#pragma once

#include "app/games/physics/maze/SMazeLayout.h"
#include "engine/core/DataAsset.h"

#include <vector>

namespace Pemlo::AnimalMaze {

// The layouts of the maze templates, indexed like the manager's template list.
class SO_MazeLayout : public engine::DataAsset {
    ENGINE_OBJECT(SO_MazeLayout, engine::DataAsset, "Pemlo::AnimalMaze::SO_MazeLayout")
public:
    // Entry `index`, or null when there is none.
    const SMazeLayout* GetSelectedMaze(int index) const;
    int Count() const { return static_cast<int>(mazeLayouts.size()); }

    std::vector<SMazeLayout> mazeLayouts;
    ENGINE_FIELDS(mazeLayouts)
};

} // namespace Pemlo::AnimalMaze
