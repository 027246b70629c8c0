/*
 * Changes the default clothes a character wears, with one slot per clothing category. Each
 * operation finds its slot through SlotOf() and then works on the clothes in it and on an optional
 * overlay sprite. Slots and clothes may be absent, in which case the sprite changes are skipped.
 */
#include "app/games/creative/dressup/CharacterWardrobe.h"
#include "app/games/creative/dressup/Lookup.h"

#include "app/games/creative/dressup/ClothesScript.h"
#include "app/games/creative/dressup/ClothesSlotScript.h"
#include "app/games/creative/dressup/DressUpManager.h"
#include "engine/core/Log.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(CharacterWardrobe)

ClothesSlotScript* CharacterWardrobe::SlotOf(EClothingCategory category) const {
    // The categories come in the same order here and in OnDefault(), hat to pack, so the two lists
    // must be changed together.
    return ByCategory(category, m_hatSlot.Get(), m_shirtSlot.Get(), m_shoeSlot.Get(),
                      m_eyeSlot.Get(), m_pantSlot.Get(), m_packSlot.Get(), nullptr);
}

bool CharacterWardrobe::OnDefault(EClothingCategory category) const {
    return ByCategory(category, m_hatOnDefault, m_shirtOnDefault, m_shoeOnDefault,
                      m_eyewearOnDefault, m_pantOnDefault, m_packOnDefault, false);
}

// Dresses the slot only while its category is still marked as on default, so a chosen garment is
// not replaced. The manager's index is set to 0 either way, and its answer is returned, or 0
// without a manager.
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

// Unlike ApplyDefault(), this does not ask whether the category is on default: it clears whatever
// the slot wears, and leaves material type and index as they were.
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
    // Compares the sprite objects, not their pictures. A null outfit never counts as a duplicate,
    // even when the worn sprite is null too.
    return slot && slot->GetClothes() && outfitToCompare &&
           slot->GetClothes()->ClothSprite() == outfitToCompare;
}

} // namespace Pemlo::DressUp
