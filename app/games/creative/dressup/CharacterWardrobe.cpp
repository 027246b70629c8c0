#include "app/games/creative/dressup/CharacterWardrobe.h"
#include "app/games/creative/dressup/Lookup.h"

#include "app/games/creative/dressup/ClothesScript.h"
#include "app/games/creative/dressup/ClothesSlotScript.h"
#include "app/games/creative/dressup/DressUpManager.h"
#include "engine/core/Log.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(CharacterWardrobe)

ClothesSlotScript* CharacterWardrobe::SlotOf(EClothingCategory category) const {
    switch (category) {
    case EClothingCategory::HAT:
        return m_hatSlot.Get();
    case EClothingCategory::SHIRT:
        return m_shirtSlot.Get();
    case EClothingCategory::SHOES:
        return m_shoeSlot.Get();
    case EClothingCategory::EYEWEAR:
        return m_eyeSlot.Get();
    case EClothingCategory::PANTS:
        return m_pantSlot.Get();
    case EClothingCategory::PACKS:
        return m_packSlot.Get();
    }
    return nullptr;
}

bool CharacterWardrobe::OnDefault(EClothingCategory category) const {
    switch (category) {
    case EClothingCategory::HAT:
        return m_hatOnDefault;
    case EClothingCategory::SHIRT:
        return m_shirtOnDefault;
    case EClothingCategory::SHOES:
        return m_shoeOnDefault;
    case EClothingCategory::EYEWEAR:
        return m_eyewearOnDefault;
    case EClothingCategory::PANTS:
        return m_pantOnDefault;
    case EClothingCategory::PACKS:
        return m_packOnDefault;
    }
    return false;
}

int CharacterWardrobe::ApplyDefault(EClothingCategory category, EMaterialType type,
                                    std::shared_ptr<engine::Sprite> defaultOption,
                                    std::shared_ptr<engine::Sprite> overlayOption) {
    if (!IsKnownCategory(category)) {
        engine::Log::Info("No Option");
        return 0;
    }
    ClothesSlotScript* slot = SlotOf(category);
    if (slot && OnDefault(category) && slot->GetClothes()) {
        ClothesScript* worn = slot->GetClothes();
        worn->SetClothSprite(std::move(defaultOption));
        worn->SetMaterialType(type);
        worn->SetCurrentIndex(0);
        if (ClothesScript* overlay = slot->GetOverlay()) {
            overlay->SetCurrentIndex(0);
            overlay->SetClothSprite(std::move(overlayOption));
        }
    }
    DressUpManager* manager = Find<DressUpManager>();
    return manager ? manager->UpdateCurrentIndex(category, 0) : 0;
}

void CharacterWardrobe::EmptyDefault(EClothingCategory category) {
    if (!IsKnownCategory(category)) {
        engine::Log::Info("No Option");
        return;
    }
    if (ClothesSlotScript* slot = SlotOf(category); slot && slot->GetClothes()) {
        slot->GetClothes()->SetClothSprite(nullptr);
        if (ClothesScript* overlay = slot->GetOverlay()) {
            overlay->SetClothSprite(nullptr);
        }
    }
}

bool CharacterWardrobe::OutfitDuplcateCheck(const std::shared_ptr<engine::Sprite>& outfitToCompare,
                                            EClothingCategory clothingSlot) const {
    ClothesSlotScript* slot = SlotOf(clothingSlot);
    return slot && slot->GetClothes() && outfitToCompare &&
           slot->GetClothes()->ClothSprite() == outfitToCompare;
}

} // namespace Pemlo::DressUp
