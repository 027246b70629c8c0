#pragma once

#include "app/core/kit/ASpawnable.h"
#include "app/games/creative/dressup/ClothesScript.h"
#include "app/games/creative/dressup/EClothingCategory.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
} // namespace engine

namespace Pemlo::DressUp {

class ClothesScript;
class DressUpRoomPlan;

// One hanger of the room: the piece it offers (a ClothesScript below it, whose box follows the
// picture) and an optional shadow behind it.
class ClothesHangerScript : public ASpawnable {
    ENGINE_OBJECT(ClothesHangerScript, ASpawnable, "Pemlo::DressUp::ClothesHangerScript")
public:
    void OnCreated() override;

    void SetClothes(std::shared_ptr<engine::Sprite> sprite);
    void UpdateSpriteColliders(const std::shared_ptr<engine::Sprite>& sprite);
    void SetShadow(std::shared_ptr<engine::Sprite> sprite);
    ClothesScript* GetClothes() const { return m_clothes.Get(); }
    EClothingCategory Category() const { return m_category; }
    // Onto the room plan's point of the category; the piece goes home.
    void ResetHanger(const DressUpRoomPlan* plan);
    engine::SpriteRenderer* Shadow() const { return m_ShadowObject.Get(); }

private:
    engine::Ref<ClothesScript> m_clothes;
    engine::Vector2 m_offset;
    EClothingCategory m_category = EClothingCategory::HAT;
    engine::Ref<engine::SpriteRenderer> m_ShadowObject;

    // Runtime state.
    engine::Ref<engine::BoxCollider2D> m_clothesCollider;

    ENGINE_FIELDS(m_clothes, m_offset, m_category, m_ShadowObject)
};

} // namespace Pemlo::DressUp
