#pragma once

#include "app/core/catalog/AssetLabelReference.h"
#include "app/core/video/EVideoName.h"
#include "engine/core/ContentRef.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Pemlo {

// One video of the playlist in one language. The empty record (videoName NONE) stands for none.
struct SVideo {
    ENGINE_RECORD(SVideo, "Pemlo::SVideo")
    std::string title;
    EVideoName videoName = EVideoName::NONE;
    // Listed at all.
    bool available = false;
    std::int32_t timeInSeconds = 0;
    std::int64_t sizeInBytes = 0;
    // The clip inside its pack.
    engine::ContentRef videoAssetRef;
    // The video's own pack.
    AssetLabelReference assetLabel;
    std::shared_ptr<engine::Sprite> thumbnail;
    // Localisation term of the title.
    std::string translationPath;
    ENGINE_FIELDS(title, videoName, available, timeInSeconds, sizeInBytes, videoAssetRef,
                  assetLabel, thumbnail, translationPath)
};

} // namespace Pemlo
