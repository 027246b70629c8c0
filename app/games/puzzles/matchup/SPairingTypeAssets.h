#pragma once

#include "app/games/puzzles/matchup/EPairingType.h"
#include "app/games/puzzles/matchup/SPairingAssetReference.h"

#include <vector>

namespace Pemlo::PairingGame {

// The pairs of one pairing type. The manager uses these records by position, so `pairingType`
// only labels the record.
struct SPairingTypeAssets {
    ENGINE_RECORD(SPairingTypeAssets, "Pemlo::PairingGame::SPairingTypeAssets")
    EPairingType pairingType = EPairingType::NONE;
    std::vector<SPairingAssetReference> pairingAssets;
    ENGINE_FIELDS(pairingType, pairingAssets)
};

} // namespace Pemlo::PairingGame
