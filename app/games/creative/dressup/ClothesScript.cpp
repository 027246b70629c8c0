/*
 * Holds the state of one clothing picture and its way back to rest after a drag. The parent
 * transform and rest scale are read at creation, and Init applies the manager's scale factor, or
 * 0.8 without a manager. Sprite, sorting order and collider changes do nothing when the renderer
 * or collider is absent. ReturnToStartPos undoes a drag except for the scale, which it leaves to
 * the caller.
 */
#include "app/games/creative/dressup/ClothesScript.h"
#include "app/games/creative/dressup/Lookup.h"

#include "app/games/creative/dressup/ClothesSlotScript.h"
#include "app/games/creative/dressup/DressUpManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(ClothesScript)

void ClothesScript::OnCreated() {
    ASpawnable::OnCreated();
    // Captured once: GetParent looks for the slot on this transform, so a later change of parent
    // goes unnoticed.
    m_Parent = engine::Ref<engine::Transform>(GetGameObject().GetTransform().Parent());
    m_defaultScale = GetGameObject().GetTransform().LocalScale().x;
    if (m_autoEnlarge) {
        // A rest scale of 0.8 gives 0.88; with m_autoEnlarge off, the serialized enlarge scale is
        // kept.
        m_enlargeScale = m_defaultScale * 1.1f;
    }
    SetSortingOrder(defaultSortOrder);
}

void ClothesScript::Init(engine::Collider2D*& collider) {
    ASpawnable::Init(collider);
    const float factor =
        Find<DressUpManager>() ? Find<DressUpManager>()->clothesDefaultScaleFactor : 0.8f;
    SetClothScale(factor);
}

void ClothesScript::AttachTo(EClothingCategory type, int sortOrder) {
    clothType = type;
    defaultSortOrder = sortOrder;
    SetSortingOrder(sortOrder);
}

void ClothesScript::SetSortingOrder(int order) {
    if (engine::SpriteRenderer* renderer = spriteRenderer()) {
        renderer->SetSortingOrder(order);
    }
}

void ClothesScript::SetClothSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::SpriteRenderer* renderer = spriteRenderer()) {
        renderer->SetSprite(std::move(sprite));
    }
}

const std::shared_ptr<engine::Sprite>& ClothesScript::ClothSprite() {
    // A reference is returned, so the empty case needs an object that outlives the call.
    static const std::shared_ptr<engine::Sprite> kNone;
    engine::SpriteRenderer* renderer = spriteRenderer();
    return renderer ? renderer->GetSprite() : kNone;
}

bool ClothesScript::HasSprite() const {
    auto* self = const_cast<ClothesScript*>(this);
    return static_cast<bool>(self->ClothSprite());
}

void ClothesScript::ReturnToStartPos(bool ignoreChanges) {
    ClothesSlotScript* slot = GetParent();
    DressUpManager* manager = Find<DressUpManager>();
    // Pieces without a slot, such as those on hangers, skip this and keep whatever picture they
    // show; CheckBySprite restores theirs itself.
    if (!ignoreChanges && slot && manager) {
        SetClothSprite(manager->GetClothingSpriteFrom(*this));
        if (ClothesScript* overlay = slot->GetOverlay()) {
            // Clothing without an overlay must clear it, or the overlay of an earlier piece could
            // stay visible.
            overlay->SetClothSprite(manager->HasOverlay(clothType, m_currentIndex)
                                        ? manager->GetOverlaySpriteFrom(*this)
                                        : nullptr);
        }
    }
    SetCollider(true);
    GetGameObject().GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    SetSortingOrder(defaultSortOrder);
}

void ClothesScript::SetClothScale(float scaleFactor) {
    GetGameObject().GetTransform().SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
    m_defaultScale = scaleFactor;
    if (m_autoEnlarge) {
        m_enlargeScale = scaleFactor * 1.1f;
    }
}

engine::Vector3 ClothesScript::GetDefaultScale() const {
    return {m_defaultScale, m_defaultScale, m_defaultScale};
}

engine::Vector3 ClothesScript::GetEnlargeScale() const {
    return {m_enlargeScale, m_enlargeScale, m_enlargeScale};
}

ClothesSlotScript* ClothesScript::GetParent() const {
    return m_Parent ? m_Parent->GetGameObject().GetComponent<ClothesSlotScript>() : nullptr;
}

void ClothesScript::SetCollider(bool enable) {
    if (engine::Collider2D* collider = objCollider()) {
        collider->SetEnabled(enable);
    }
}

} // namespace Pemlo::DressUp
