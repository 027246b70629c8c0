/*
 * Finds a tool's picture in a list, either by the injury it treats or by the tool type. The first
 * matching entry wins, and null means the list has none.
 */
#include "app/games/clinic_journal/clinic/SO_ToolSprites.h"

#include "app/games/clinic_journal/clinic/AnimalVetInjurySlot.h"

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(SAnimalVetToolSpriteRef)
ENGINE_REGISTER(SO_ToolSprites)

std::shared_ptr<engine::Sprite>
SO_ToolSprites::GetSprite(const AnimalVetInjurySlot& injurySlot) const {
    EInjuryType key = injurySlot.GetInjuryType();
    // While the spot still requires an action, the lookup uses DART, so the entry listed for TRANQ
    // is returned only afterwards.
    if (key == EInjuryType::TRANQ && injurySlot.GetActionRequired()) {
        key = EInjuryType::DART;
    }
    for (const SAnimalVetToolSpriteRef& entry : m_toolSpriteRefList) {
        if (entry.InjuryType == key) {
            return entry.ToolSprite;
        }
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> SO_ToolSprites::GetSprite(EToolType toolType) const {
    for (const SAnimalVetToolSpriteRef& entry : m_toolSpriteRefList) {
        if (entry.ToolType == toolType) {
            return entry.ToolSprite;
        }
    }
    return nullptr;
}

} // namespace Pemlo::AnimalVet
