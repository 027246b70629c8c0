#pragma once

#include "app/core/kit/ASpawnable.h"
#include "app/games/creative/dressup/EClothingCategory.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {
class Transform;
}

namespace Pemlo::DressUp {

class ClothesSlotScript;

// One displayed piece of clothing: the picture on a hanger, worn in a character's slot, drawn by
// a slot's overlay, or lying in the basket. At rest it sits at its parent's origin.
class ClothesScript : public ASpawnable {
    ENGINE_OBJECT(ClothesScript, ASpawnable, "Pemlo::DressUp::ClothesScript")
public:
    void OnCreated() override;
    void Init(engine::Collider2D*& collider) override;

    EClothingCategory clothType = EClothingCategory::HAT;
    EMaterialType materialType = EMaterialType::NONE;
    // Sorting order at rest (its slot sets it).
    int defaultSortOrder = 0;

    void SetClothSprite(std::shared_ptr<engine::Sprite> sprite);
    bool HasSprite() const;
    const std::shared_ptr<engine::Sprite>& ClothSprite();
    void SetMaterialType(EMaterialType type) { materialType = type; }
    void SetClothType(EClothingCategory type) { clothType = type; }
    // Back to the parent's origin at rest order; unless `ignoreChanges`, a worn piece shows its
    // own clothing again (the hover picture goes) and its slot's overlay follows.
    void ReturnToStartPos(bool ignoreChanges);
    void SetClothScale(float scaleFactor);
    engine::Vector3 GetDefaultScale() const;
    engine::Vector3 GetEnlargeScale() const;
    // The slot this piece is worn in, or null (a hanger's or the basket's piece).
    ClothesSlotScript* GetParent() const;
    int GetCurrentIndex() const { return m_currentIndex; }
    void SetCurrentIndex(int index) { m_currentIndex = index; }
    void SetCollider(bool enable);
    // Set by the slot or hanger that holds the piece.
    void AttachTo(EClothingCategory type, int sortOrder);
    void SetSortingOrder(int order);

private:
    float m_defaultScale = 0.8f;
    float m_enlargeScale = 1.1f;
    bool m_autoEnlarge = true;

    // Runtime state.
    engine::Ref<engine::Transform> m_Parent;
    int m_currentIndex = 0;

    ENGINE_FIELDS(clothType, materialType, defaultSortOrder, m_defaultScale, m_enlargeScale,
                  m_autoEnlarge)
};

} // namespace Pemlo::DressUp
