#pragma once

#include "app/core/kit/ASpawnable.h"
#include "app/games/creative/dressup/ClothesScript.h"
#include "app/games/creative/dressup/EClothingCategory.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Pemlo::DressUp {

class ClothesScript;

// The basket: a piece dropped in it is discarded (taken off the character, or the hanger moves
// on); it shows the last discarded piece of each category and swells while a piece is over it.
class ClothesBasketScript : public ASpawnable {
    ENGINE_OBJECT(ClothesBasketScript, ASpawnable, "Pemlo::DressUp::ClothesBasketScript")
public:
    void OnCreated() override;

    // `doReplace`: the piece came from a hanger (which moves on); otherwise it was worn and the
    // character takes it off.
    void SetAndReplace(ClothesScript* currentCloth, bool doReplace);
    void ClearBasket();
    void HighlightBasket();
    void ResetBasket();
    // The current scale becomes the rest scale; the basket is emptied.
    void SetDefault();
    void ChangeBasketScale(bool scaleUp);
    ClothesScript* PictureOf(EClothingCategory category) const;
    bool IsHighlighted() const;
    engine::Vector3 RestScale() const { return m_localScale; }

private:
    engine::Ref<ClothesScript> m_hatSlot;
    engine::Ref<ClothesScript> m_shirtSlot;
    engine::Ref<ClothesScript> m_shoeSlot;
    engine::Ref<ClothesScript> m_eyeSlot;
    engine::Ref<ClothesScript> m_pantSlot;
    engine::Ref<ClothesScript> m_packSlot;

    // Runtime state.
    engine::Vector3 m_localScale{1.0f, 1.0f, 1.0f};

    ENGINE_FIELDS(m_hatSlot, m_shirtSlot, m_shoeSlot, m_eyeSlot, m_pantSlot, m_packSlot)
};

} // namespace Pemlo::DressUp
