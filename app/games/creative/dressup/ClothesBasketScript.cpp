/*
 * Handles a discarded piece: shows its hanger picture in the basket under the piece's category,
 * plays the discard sound, then either moves the hanger on or strips the character. The basket
 * also swells during a drag, measured against m_localScale, the rest scale captured at creation
 * and again by SetDefault. DressUpClickManager drives it, with highlight and reset while a piece
 * is dragged and SetAndReplace on the drop.
 */
#include "app/games/creative/dressup/ClothesBasketScript.h"
#include "app/games/creative/dressup/Lookup.h"

#include "app/games/creative/dressup/ClothesScript.h"
#include "app/games/creative/dressup/ClothesSlotScript.h"
#include "app/games/creative/dressup/DressUpClickManager.h"
#include "app/games/creative/dressup/DressUpManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(ClothesBasketScript)

namespace {

// Compares squared distance, so 1e-10 means about 0.00001 apart: a scale off by 0.001 on one axis
// gives 1e-6 and counts as different, while tiny float rounding does not.
bool Same(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

bool Dragging() {
    DressUpClickManager* clicks = Find<DressUpClickManager>();
    return clicks && clicks->GetIsDragging();
}

} // namespace

void ClothesBasketScript::OnCreated() {
    ASpawnable::OnCreated();
    m_localScale = GetGameObject().GetTransform().LocalScale();
}

ClothesScript* ClothesBasketScript::PictureOf(EClothingCategory category) const {
    return ByCategory(category, m_hatSlot.Get(), m_shirtSlot.Get(), m_shoeSlot.Get(),
                      m_eyeSlot.Get(), m_pantSlot.Get(), m_packSlot.Get(), nullptr);
}

void ClothesBasketScript::SetAndReplace(ClothesScript* currentCloth, bool doReplace) {
    DressUpManager* manager = Find<DressUpManager>();
    if (!currentCloth || !manager) {
        return;
    }
    // The picture and the sound are taken before the branches below, which advance the hanger or
    // blank the piece and so lose what was discarded.
    if (ClothesScript* picture = PictureOf(currentCloth->clothType)) {
        picture->SetClothSprite(manager->GetHangerSpriteFrom(*currentCloth));
    }
    manager->PlayAudio(currentCloth->materialType, EAudioType::DISCARD);
    if (doReplace) {
        manager->NextHanger(currentCloth);
        currentCloth->ReturnToStartPos(false);
    } else {
        // Taken off: the character no longer wears it.
        currentCloth->SetClothSprite(nullptr);
        if (ClothesSlotScript* slot = currentCloth->GetParent(); slot && slot->GetOverlay()) {
            slot->GetOverlay()->SetClothSprite(nullptr);
        }
        // With true the blanked picture stays; false would fetch the clothing sprite again for a
        // piece in a slot.
        currentCloth->ReturnToStartPos(true);
    }
    GetGameObject().GetTransform().SetLocalScale(m_localScale);
}

void ClothesBasketScript::ClearBasket() {
    for (int c = 0; c < kClothingCategoryCount; ++c) {
        if (ClothesScript* picture = PictureOf(static_cast<EClothingCategory>(c))) {
            picture->SetClothSprite(nullptr);
        }
    }
}

bool ClothesBasketScript::IsHighlighted() const {
    return !Same(GetGameObject().GetTransform().LocalScale(), m_localScale);
}

void ClothesBasketScript::HighlightBasket() {
    DressUpClickManager* clicks = Find<DressUpClickManager>();
    if (!clicks || !clicks->GetIsDragging()) {
        return;
    }
    // Scaled from the rest scale, not the current one, so repeated calls during a drag do not
    // compound: rest 1.0 with a factor of 1.2 stays at 1.2.
    const engine::Vector3 big = m_localScale * clicks->GetEnlargeBasketScale();
    if (!Same(GetGameObject().GetTransform().LocalScale(), big)) {
        GetGameObject().GetTransform().SetLocalScale(big);
    }
}

void ClothesBasketScript::ResetBasket() {
    if (Dragging() && IsHighlighted()) {
        GetGameObject().GetTransform().SetLocalScale(m_localScale);
    }
}

void ClothesBasketScript::SetDefault() {
    // Call this at rest: a swollen scale taken here would become the base of the next highlight.
    m_localScale = GetGameObject().GetTransform().LocalScale();
    ClearBasket();
}

void ClothesBasketScript::ChangeBasketScale(bool scaleUp) {
    if (scaleUp) {
        HighlightBasket();
    } else {
        ResetBasket();
    }
}

} // namespace Pemlo::DressUp
