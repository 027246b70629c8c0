/*
 * Ties a slot to the piece worn in it and settles what happens when a piece is dropped there.
 * Creation searches the children for the worn piece and, below that, the overlay piece.
 * InsertIntoSlot copies a foreign piece's clothing onto the worn one, so the dragged object keeps
 * its parent and goes home, or simply restores the worn piece when it is dropped back on its own
 * slot.
 */
#include "app/games/creative/dressup/ClothesSlotScript.h"
#include "app/games/creative/dressup/Lookup.h"

#include "app/games/creative/dressup/ClothesScript.h"
#include "app/games/creative/dressup/DressUpManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(ClothesSlotScript)

void ClothesSlotScript::OnCreated() {
    ASpawnable::OnCreated();
    FindPieces();
}

void ClothesSlotScript::FindPieces() {
    // Cached before the early return, so a slot without a piece still recognises its own collider.
    m_mainCollider = engine::Ref<engine::Collider2D>(objCollider());
    engine::Transform& own = GetGameObject().GetTransform();
    for (std::size_t i = 0; i < own.ChildCount() && !m_currentCloth; ++i) {
        m_currentCloth = engine::Ref<ClothesScript>(
            own.GetChild(i)->GetGameObject().GetComponent<ClothesScript>());
    }
    if (!m_currentCloth) {
        return;
    }
    m_currentCloth->AttachTo(m_acceptedClothType, m_sortOrder);
    // The overlay is drawn by the worn piece's first child that is a piece itself.
    engine::Transform& worn = m_currentCloth->GetGameObject().GetTransform();
    for (std::size_t i = 0; i < worn.ChildCount() && !m_overlayCloth; ++i) {
        m_overlayCloth = engine::Ref<ClothesScript>(
            worn.GetChild(i)->GetGameObject().GetComponent<ClothesScript>());
    }
    if (m_overlayCloth) {
        m_overlayCloth->SetClothType(m_acceptedClothType);
    }
}

void ClothesSlotScript::SetOverlay(bool show) {
    if (m_overlayCloth) {
        m_overlayCloth->GetGameObject().SetActive(show);
    }
}

bool ClothesSlotScript::IsMainCollider(const engine::Collider2D* collider) const {
    return collider && m_mainCollider.Get() == collider;
}

void ClothesSlotScript::InsertIntoSlot(ClothesScript* currentCloth, int currentIndex) {
    DressUpManager* manager = Find<DressUpManager>();
    if (!currentCloth || !manager || !m_currentCloth) {
        return;
    }
    if (currentCloth != m_currentCloth.Get()) {
        m_currentCloth->SetClothSprite(
            manager->SpriteAt(manager->ClothingDict(), currentCloth->clothType, currentIndex));
        m_currentCloth->SetMaterialType(currentCloth->materialType);
        m_currentCloth->SetCurrentIndex(currentIndex);
        if (m_overlayCloth) {
            // The overlay piece is what the manager gets to look up the sprite, so its index is
            // set beforehand.
            m_overlayCloth->SetCurrentIndex(currentIndex);
            m_overlayCloth->SetClothSprite(
                manager->HasOverlay(currentCloth->clothType, currentIndex)
                    ? manager->GetOverlaySpriteFrom(*m_overlayCloth)
                    : nullptr);
        }
        currentCloth->ReturnToStartPos(false);
        if (currentCloth->HasSprite()) {
            manager->PlayAudio(currentCloth->materialType, EAudioType::EQUIP);
        }
        // Comes last, after the sound has used the piece's material and picture, because this call
        // moves the hanger on to other clothing.
        manager->NextHanger(currentCloth);
        return;
    }
    // A worn piece picked up by touch still shows its hover picture here; this fetches its own
    // clothing again.
    currentCloth->ReturnToStartPos(false);
    if (currentCloth->HasSprite()) {
        manager->PlayAudio(currentCloth->materialType, EAudioType::EQUIP);
    }
}

} // namespace Pemlo::DressUp
