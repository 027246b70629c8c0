#pragma once

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Pemlo {

// The thumbnails a new-video page shows in one language.
struct SVideoAnnouncementLocalizedData {
    ENGINE_RECORD(SVideoAnnouncementLocalizedData, "Pemlo::SVideoAnnouncementLocalizedData")
    // As the localisation package names it ("English").
    std::string language;
    std::vector<std::shared_ptr<engine::Sprite>> videoThumbnails;
    ENGINE_FIELDS(language, videoThumbnails)
};

} // namespace Pemlo
