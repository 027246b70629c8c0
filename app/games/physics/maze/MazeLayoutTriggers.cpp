/*
 * Copies the maze's exit references to the end of the caller's list, skipping empty ones and
 * keeping what was there.
 */
#include "app/games/physics/maze/MazeLayoutTriggers.h"

#include "app/games/physics/maze/MazeMoveCamera.h"

namespace Pemlo::AnimalMaze {

ENGINE_REGISTER(MazeLayoutTriggers)

void MazeLayoutTriggers::SetCameraTriggers(std::vector<engine::Ref<MazeMoveCamera>>& list) const {
    for (const auto& trigger : m_cameraTriggers) {
        if (trigger) {
            list.push_back(trigger);
        }
    }
}

} // namespace Pemlo::AnimalMaze
