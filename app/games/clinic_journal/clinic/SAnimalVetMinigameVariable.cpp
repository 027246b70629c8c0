#include "app/games/clinic_journal/clinic/SAnimalVetMinigameVariable.h"

#include "app/games/clinic_journal/clinic/AnimalVetInjurySlot.h"

namespace Pemlo::AnimalVet {

SAnimalVetMinigameVariable::SAnimalVetMinigameVariable(std::string name,
                                                       engine::GameObject* templateObject,
                                                       engine::GameObject* toolObject)
    : TemplateObject(templateObject), ToolObject(toolObject), MinigameName(std::move(name)) {
    if (templateObject) {
        // Every shown piece counts, also those a spawner put inside its slots (counting only
        // direct children would see none of those and end the close-up at once).
        for (AnimalVetInjurySlot* slot :
             templateObject->GetComponentsInChildren<AnimalVetInjurySlot>()) {
            (void)slot;
            ++InjuryCount;
        }
    }
}

void SAnimalVetMinigameVariable::ClearData() {
    MinigameName.clear();
    TemplateObject = {};
    ToolObject = {};
    InjuryCount = 0;
    AmountHealed = 0;
}

} // namespace Pemlo::AnimalVet
