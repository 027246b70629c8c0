#pragma once

#include "app/games/physics/maze/MazeMoveCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Pemlo::AnimalMaze {

// On each maze template: its segment exits, handed to the manager when the maze is laid out.
class MazeLayoutTriggers : public engine::Component {
    ENGINE_OBJECT(MazeLayoutTriggers, engine::Component, "Pemlo::AnimalMaze::MazeLayoutTriggers")
public:
    // Appends this maze's exits to `list`.
    void SetCameraTriggers(std::vector<engine::Ref<MazeMoveCamera>>& list) const;

private:
    std::vector<engine::Ref<MazeMoveCamera>> m_cameraTriggers;
    ENGINE_FIELDS(m_cameraTriggers)
};

} // namespace Pemlo::AnimalMaze
