#pragma once

#include "engine/core/ContentRef.h"
#include "engine/core/Reflection.h"

namespace Pemlo::PairingGame {

// A play background and the banner sprite drawn with it.
struct SBackgroundAssets {
    ENGINE_RECORD(SBackgroundAssets, "Pemlo::PairingGame::SBackgroundAssets")
    engine::ContentRef matchupBGAsset;
    engine::ContentRef matchupBannerAsset;
    ENGINE_FIELDS(matchupBGAsset, matchupBannerAsset)
};

} // namespace Pemlo::PairingGame
