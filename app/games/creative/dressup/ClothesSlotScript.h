#pragma once

#include "app/core/kit/ASpawnable.h"
#include "app/games/creative/dressup/EClothingCategory.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Collider2D;
}

namespace Pemlo::DressUp {

class ClothesScript;

// A place on the character for one category: its worn piece (the first ClothesScript below it),
// an optional overlay piece under the worn one, and its own collider, which a finger touches to
// take the worn piece off and a dropped piece overlaps to be put on.
class ClothesSlotScript : public ASpawnable {
    ENGINE_OBJECT(ClothesSlotScript, ASpawnable, "Pemlo::DressUp::ClothesSlotScript")
public:
    void OnCreated() override;

    // Puts a piece from a hanger on (the hanger moves on) or takes the own worn piece back.
    void InsertIntoSlot(ClothesScript* currentCloth, int currentIndex);
    ClothesScript* GetOverlay() const { return m_overlayCloth.Get(); }
    void SetOverlay(bool show);
    bool IsMainCollider(const engine::Collider2D* collider) const;
    ClothesScript* GetClothes() const { return m_currentCloth.Get(); }
    EClothingCategory GetClothType() const { return m_acceptedClothType; }

private:
    void FindPieces();

    engine::Vector2 m_offset;
    EClothingCategory m_acceptedClothType = EClothingCategory::HAT;
    int m_sortOrder = 0;

    // Runtime state.
    engine::Ref<ClothesScript> m_currentCloth;
    engine::Ref<ClothesScript> m_overlayCloth;
    engine::Ref<engine::Collider2D> m_mainCollider;

    ENGINE_FIELDS(m_offset, m_acceptedClothType, m_sortOrder)
};

} // namespace Pemlo::DressUp
