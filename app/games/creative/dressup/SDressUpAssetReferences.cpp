#include "app/games/creative/dressup/SDressUpAssetReferences.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(SClothingHangerAssetReference)
ENGINE_REGISTER(SDressUpAssetReferences)

const std::vector<SClothingHangerAssetReference>&
SDressUpAssetReferences::ListOf(EClothingCategory category) const {
    static const std::vector<SClothingHangerAssetReference> kNone;
    switch (category) {
    case EClothingCategory::HAT:
        return hatsSpriteAssetList;
    case EClothingCategory::SHIRT:
        return shirtsSpriteAssetList;
    case EClothingCategory::SHOES:
        return shoesSpriteAssetList;
    case EClothingCategory::EYEWEAR:
        return eyesSpriteAssetList;
    case EClothingCategory::PANTS:
        return pantsSpriteAssetList;
    case EClothingCategory::PACKS:
        return packsSpriteAssetList;
    }
    return kNone;
}

const engine::ContentRef& SDressUpAssetReferences::ShadowOf(EClothingCategory category) const {
    static const engine::ContentRef kNone;
    switch (category) {
    case EClothingCategory::HAT:
        return hatsShadowSprite;
    case EClothingCategory::SHIRT:
        return shirtsShadowSprite;
    case EClothingCategory::SHOES:
        return shoesShadowSprite;
    case EClothingCategory::EYEWEAR:
        return eyesShadowSprite;
    case EClothingCategory::PANTS:
        return pantsShadowSprite;
    case EClothingCategory::PACKS:
        return packsShadowSprite;
    }
    return kNone;
}

float SDressUpAssetReferences::ScaleOf(EClothingCategory category) const {
    switch (category) {
    case EClothingCategory::HAT:
        return hatsSpriteScale;
    case EClothingCategory::SHIRT:
        return shirtsSpriteScale;
    case EClothingCategory::SHOES:
        return shoesSpriteScale;
    case EClothingCategory::EYEWEAR:
        return eyesSpriteScale;
    case EClothingCategory::PANTS:
        return pantsSpriteScale;
    case EClothingCategory::PACKS:
        return packsSpriteScale;
    }
    return 1.0f;
}

std::vector<engine::ContentRef> SDressUpAssetReferences::GetAllAssets() const {
    std::vector<engine::ContentRef> all;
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
