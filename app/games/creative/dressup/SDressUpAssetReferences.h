#pragma once

#include "app/games/creative/dressup/SClothingHangerAssetReference.h"
#include "engine/core/ContentRef.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Pemlo::DressUp {

// Everything of one character: its template, its two rooms, and per category the clothes (entry
// i is clothing index i), an optional hanger shadow and the scale of the clothes on the hanger.
struct SDressUpAssetReferences {
    ENGINE_RECORD(SDressUpAssetReferences, "Pemlo::DressUp::SDressUpAssetReferences")
    std::string characterName;
    std::shared_ptr<engine::Sprite> buttonSprite;
    engine::ContentRef characterPrefabAsset;
    engine::ContentRef backgroundPrefabAsset_16by9;
    // Used on screens narrower than 16:9.
    engine::ContentRef backgroundPrefabAsset_4by3;
    std::vector<SClothingHangerAssetReference> hatsSpriteAssetList;
    std::vector<SClothingHangerAssetReference> shirtsSpriteAssetList;
    std::vector<SClothingHangerAssetReference> shoesSpriteAssetList;
    std::vector<SClothingHangerAssetReference> eyesSpriteAssetList;
    std::vector<SClothingHangerAssetReference> pantsSpriteAssetList;
    std::vector<SClothingHangerAssetReference> packsSpriteAssetList;
    engine::ContentRef hatsShadowSprite;
    engine::ContentRef shirtsShadowSprite;
    engine::ContentRef shoesShadowSprite;
    engine::ContentRef eyesShadowSprite;
    engine::ContentRef pantsShadowSprite;
    engine::ContentRef packsShadowSprite;
    float hatsSpriteScale = 1.0f;
    float shirtsSpriteScale = 1.0f;
    float shoesSpriteScale = 1.0f;
    float eyesSpriteScale = 1.0f;
    float pantsSpriteScale = 1.0f;
    float packsSpriteScale = 1.0f;

    // Empty for a category outside the enumeration.
    const std::vector<SClothingHangerAssetReference>& ListOf(EClothingCategory category) const;
    const engine::ContentRef& ShadowOf(EClothingCategory category) const;
    float ScaleOf(EClothingCategory category) const;
    // Every reference of the character (templates, clothes, shadows), set ones only.
    std::vector<engine::ContentRef> GetAllAssets() const;

    ENGINE_FIELDS(characterName, buttonSprite, characterPrefabAsset, backgroundPrefabAsset_16by9,
                  backgroundPrefabAsset_4by3, hatsSpriteAssetList, shirtsSpriteAssetList,
                  shoesSpriteAssetList, eyesSpriteAssetList, pantsSpriteAssetList,
                  packsSpriteAssetList, hatsShadowSprite, shirtsShadowSprite, shoesShadowSprite,
                  eyesShadowSprite, pantsShadowSprite, packsShadowSprite, hatsSpriteScale,
                  shirtsSpriteScale, shoesSpriteScale, eyesSpriteScale, pantsSpriteScale,
                  packsSpriteScale)
};

} // namespace Pemlo::DressUp
