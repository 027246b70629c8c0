#pragma once

#include "app/games/creative/dressup/ClothesSlotScript.h"
#include "app/games/creative/dressup/EClothingCategory.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace Pemlo::DressUp {

class ClothesSlotScript;

// On a character template: its six slots (any may be missing) and which categories it wears
// clothing 0 of when the room is set up.
class CharacterWardrobe : public engine::Component {
    ENGINE_OBJECT(CharacterWardrobe, engine::Component, "Pemlo::DressUp::CharacterWardrobe")
public:
    // Dresses the default piece where the slot wants it; answers the hanger's index.
    int ApplyDefault(EClothingCategory category, EMaterialType type,
                     std::shared_ptr<engine::Sprite> defaultOption,
                     std::shared_ptr<engine::Sprite> overlayOption);
    void EmptyDefault(EClothingCategory category);
    // The slot exists and its worn piece shows that very picture.
    bool OutfitDuplcateCheck(const std::shared_ptr<engine::Sprite>& outfitToCompare,
                             EClothingCategory clothingSlot) const;
    ClothesSlotScript* SlotOf(EClothingCategory category) const;
    bool OnDefault(EClothingCategory category) const;

private:
    engine::Ref<ClothesSlotScript> m_hatSlot;
    engine::Ref<ClothesSlotScript> m_shirtSlot;
    engine::Ref<ClothesSlotScript> m_shoeSlot;
    engine::Ref<ClothesSlotScript> m_eyeSlot;
    engine::Ref<ClothesSlotScript> m_pantSlot;
    engine::Ref<ClothesSlotScript> m_packSlot;
    bool m_hatOnDefault = false;
    bool m_shirtOnDefault = false;
    bool m_shoeOnDefault = false;
    bool m_eyewearOnDefault = false;
    bool m_pantOnDefault = false;
    bool m_packOnDefault = false;

    ENGINE_FIELDS(m_hatSlot, m_shirtSlot, m_shoeSlot, m_eyeSlot, m_pantSlot, m_packSlot,
                  m_hatOnDefault, m_shirtOnDefault, m_shoeOnDefault, m_eyewearOnDefault,
                  m_pantOnDefault, m_packOnDefault)
};

} // namespace Pemlo::DressUp
