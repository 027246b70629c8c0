/*
 * Keeps one hanger's piece, its touch box and its shadow in step with the sprite on offer.
 * Creation finds the piece, stamps the hanger's category on it and caches its box collider;
 * SetClothes then changes the picture and refits that box, and ResetHanger puts hanger and piece
 * back in place.
 */
#include "app/games/creative/dressup/ClothesHangerScript.h"

#include "app/games/creative/dressup/ClothesScript.h"
#include "app/games/creative/dressup/DressUpRoomPlan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(ClothesHangerScript)

void ClothesHangerScript::OnCreated() {
    ASpawnable::OnCreated();
    if (!m_clothes) {
        m_clothes =
            engine::Ref<ClothesScript>(GetGameObject().GetComponentInChildren<ClothesScript>(true));
    }
    if (m_clothes) {
        m_clothes->SetClothType(m_category);
        m_clothesCollider = engine::Ref<engine::BoxCollider2D>(
            m_clothes->GetGameObject().GetComponent<engine::BoxCollider2D>());
    }
}

void ClothesHangerScript::SetClothes(std::shared_ptr<engine::Sprite> sprite) {
    if (!m_clothes) {
        return;
    }
    m_clothes->SetClothSprite(sprite);
    UpdateSpriteColliders(sprite);
}

// A null sprite leaves the old box as it was; the click manager passes over pieces without a
// picture, so that box picks nothing up.
void ClothesHangerScript::UpdateSpriteColliders(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!m_clothesCollider || !sprite) {
        return;
    }
    // In the piece's own space: the picture's box, wherever its pivot is.
    const engine::Bounds bounds = sprite->LocalBounds();
    // For bounds centred at (0, 0.5) and 2 by 3 in size, the box spans y from -1 to 2.
    m_clothesCollider->SetSize({bounds.Size().x, bounds.Size().y});
    m_clothesCollider->SetOffset({bounds.center.x, bounds.center.y});
}

void ClothesHangerScript::SetShadow(std::shared_ptr<engine::Sprite> sprite) {
    if (!m_ShadowObject) {
        return;
    }
    // Tested before the move below, which would leave the pointer empty and the shadow always
    // hidden.
    m_ShadowObject->GetGameObject().SetActive(static_cast<bool>(sprite));
    m_ShadowObject->SetSprite(std::move(sprite));
}

void ClothesHangerScript::ResetHanger(const DressUpRoomPlan* plan) {
    if (plan && !plan->IsClothingNull(m_category)) {
        GetGameObject().GetTransform().SetLocalPosition(plan->GetClothingWorldPos(m_category));
    }
    if (m_clothes) {
        m_clothes->ReturnToStartPos(true);
    }
}

} // namespace Pemlo::DressUp
