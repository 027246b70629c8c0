#pragma once

#include "app/games/creative/dressup/EClothingCategory.h"
#include "engine/core/ContentRef.h"
#include "engine/core/Reflection.h"

namespace Pemlo::DressUp {

// One piece of clothing: its pictures worn, in front of the body, while dragged and on the
// hanger, and what it is made of.
struct SClothingHangerAssetReference {
    ENGINE_RECORD(SClothingHangerAssetReference, "Pemlo::DressUp::SClothingHangerAssetReference")
    engine::ContentRef clothingAsset;
    // Optional: drawn by the slot's overlay piece (a sleeve in front of an arm).
    engine::ContentRef overlayAsset;
    engine::ContentRef hoverAsset;
    engine::ContentRef hangerAsset;
    EMaterialType materialType = EMaterialType::NONE;

    // Set references among clothing, overlay and hanger.
    int getTotalAssets() const {
        return (clothingAsset.IsSet() ? 1 : 0) + (overlayAsset.IsSet() ? 1 : 0) +
               (hangerAsset.IsSet() ? 1 : 0);
    }

    ENGINE_FIELDS(clothingAsset, overlayAsset, hoverAsset, hangerAsset, materialType)
};

} // namespace Pemlo::DressUp
