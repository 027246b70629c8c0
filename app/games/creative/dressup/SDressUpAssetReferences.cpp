/*
 * Looks up a character's clothes, hanger shadow and hanger scale by category, and gathers its
 * asset references into one list. For a known category, ListOf and ShadowOf return references into
 * the record itself, so these must not be kept longer than the record lives.
 */
#include "app/games/creative/dressup/SDressUpAssetReferences.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(SClothingHangerAssetReference)
ENGINE_REGISTER(SDressUpAssetReferences)

const std::vector<SClothingHangerAssetReference>&
SDressUpAssetReferences::ListOf(EClothingCategory category) const {
    // Static, because a reference to it is returned and must outlive the call.
    static const std::vector<SClothingHangerAssetReference> kNone;
    // Addresses are passed so that no list is copied; the fallback is an address too, so the
    // dereference never meets null.
    return *ByCategory(category, &hatsSpriteAssetList, &shirtsSpriteAssetList,
                       &shoesSpriteAssetList, &eyesSpriteAssetList, &pantsSpriteAssetList,
                       &packsSpriteAssetList, &kNone);
}

const engine::ContentRef& SDressUpAssetReferences::ShadowOf(EClothingCategory category) const {
    static const engine::ContentRef kNone;
    return *ByCategory(category, &hatsShadowSprite, &shirtsShadowSprite, &shoesShadowSprite,
                       &eyesShadowSprite, &pantsShadowSprite, &packsShadowSprite, &kNone);
}

float SDressUpAssetReferences::ScaleOf(EClothingCategory category) const {
    // An unknown category gets 1, which leaves a size unchanged when multiplied.
    return ByCategory(category, hatsSpriteScale, shirtsSpriteScale, shoesSpriteScale,
                      eyesSpriteScale, pantsSpriteScale, packsSpriteScale, 1.0f);
}

std::vector<engine::ContentRef> SDressUpAssetReferences::GetAllAssets() const {
    std::vector<engine::ContentRef> all;
    // Unset references are dropped but repeats are kept. Three templates, one hat with just
    // clothing and hanger pictures, and a hat shadow give 3 + 2 + 1 = 6 entries.
    const auto add = [&all](const engine::ContentRef& reference) {
        if (reference.IsSet()) {
            all.push_back(reference);
        }
    };
    add(characterPrefabAsset);
    add(backgroundPrefabAsset_16by9);
    add(backgroundPrefabAsset_4by3);
    for (int c = 0; c < kClothingCategoryCount; ++c) {
        const auto category = static_cast<EClothingCategory>(c);
        for (const SClothingHangerAssetReference& piece : ListOf(category)) {
            add(piece.clothingAsset);
            add(piece.overlayAsset);
            add(piece.hoverAsset);
            add(piece.hangerAsset);
        }
        add(ShadowOf(category));
    }
    return all;
}

} // namespace Pemlo::DressUp
