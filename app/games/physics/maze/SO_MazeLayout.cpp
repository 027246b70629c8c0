/*
 * Registers the maze data types and answers layouts as pointers into mazeLayouts, valid only while
 * that vector is not resized or destroyed.
 */
#include "app/games/physics/maze/SO_MazeLayout.h"

#include "app/games/physics/maze/SAnimalPairs.h"

namespace Pemlo::AnimalMaze {

ENGINE_REGISTER(SAnimalPairs)
ENGINE_REGISTER(SMazeLayout)
ENGINE_REGISTER(SO_MazeLayout)

const SMazeLayout* SO_MazeLayout::GetSelectedMaze(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return &mazeLayouts[static_cast<std::size_t>(index)];
}

} // namespace Pemlo::AnimalMaze
