#pragma once

#include "app/games/clinic_journal/clinic/AnimalVetTypes.h"
#include "engine/core/DataAsset.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace Pemlo::AnimalVet {

class AnimalVetInjurySlot;

struct SAnimalVetToolSpriteRef {
    ENGINE_RECORD(SAnimalVetToolSpriteRef, "Pemlo::AnimalVet::SAnimalVetToolSpriteRef")
    EToolType ToolType = EToolType::SOAP;
    EInjuryType InjuryType = EInjuryType::DIRT;
    std::shared_ptr<engine::Sprite> ToolSprite;
    ENGINE_FIELDS(ToolType, InjuryType, ToolSprite)
};

// The tool pictures the guide shows.
class SO_ToolSprites : public engine::DataAsset {
    ENGINE_OBJECT(SO_ToolSprites, engine::DataAsset, "Pemlo::AnimalVet::SO_ToolSprites")
public:
    // The tool the slot needs now: a tranquilliser spot with its dart still in needs the dart's.
    std::shared_ptr<engine::Sprite> GetSprite(const AnimalVetInjurySlot& injurySlot) const;
    std::shared_ptr<engine::Sprite> GetSprite(EToolType toolType) const;

private:
    std::vector<SAnimalVetToolSpriteRef> m_toolSpriteRefList;
    ENGINE_FIELDS(m_toolSpriteRefList)
};

} // namespace Pemlo::AnimalVet
