#pragma once

#include "engine/core/ContentRef.h"
#include "engine/core/Reflection.h"

namespace Pemlo::PairingGame {

// The templates of one pair: left object k goes with right object k.
struct SPairingAssetReference {
    ENGINE_RECORD(SPairingAssetReference, "Pemlo::PairingGame::SPairingAssetReference")
    engine::ContentRef leftSideAsset;
    engine::ContentRef rightSideAsset;
    ENGINE_FIELDS(leftSideAsset, rightSideAsset)
};

} // namespace Pemlo::PairingGame
