#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace Pemlo::AnimalVet {

// The kept state of one close-up: its two template copies, the name of the template it was
// made from (the key it is resumed by) and its counts.
struct SAnimalVetMinigameVariable {
    SAnimalVetMinigameVariable() = default;
    // Counts every shown piece of the copy, also those a spawner placed inside its slots.
    SAnimalVetMinigameVariable(std::string name, engine::GameObject* templateObject,
                               engine::GameObject* toolObject);

    void ClearData();

    engine::Ref<engine::GameObject> TemplateObject;
    engine::Ref<engine::GameObject> ToolObject;
    std::string MinigameName;
    int InjuryCount = 0;
    int AmountHealed = 0;
};

} // namespace Pemlo::AnimalVet
