#pragma once

#include "engine/core/ContentRef.h"
#include "engine/core/Reflection.h"

#include <string_view>

namespace Pemlo::MemoryGame {

// One card picture in the four languages (its caption is drawn into each version).
struct SMemoryGameAssetReference {
    ENGINE_RECORD(SMemoryGameAssetReference, "Pemlo::MemoryGame::SMemoryGameAssetReference")
    engine::ContentRef cardImageAsset;     // "English"
    engine::ContentRef cardImageAssetMex;  // "Spanish"
    engine::ContentRef cardImageAssetPor;  // "Portuguese"
    engine::ContentRef cardImageAssetIndo; // "Indonesian"
    ENGINE_FIELDS(cardImageAsset, cardImageAssetMex, cardImageAssetPor, cardImageAssetIndo)

    // The version of `language`; English for a language that is none of the four.
    const engine::ContentRef& ForLanguage(std::string_view language) const {
        if (language == "Spanish") {
            return cardImageAssetMex;
        }
        if (language == "Indonesian") {
            return cardImageAssetIndo;
        }
        if (language == "Portuguese") {
            return cardImageAssetPor;
        }
        return cardImageAsset;
    }
};

} // namespace Pemlo::MemoryGame
