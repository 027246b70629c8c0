#pragma once

#include "engine/core/Reflection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pemlo {

// The pages of an announcement that one language does not show (say, a video not dubbed yet).
struct SAnnouncementUpdateContentAvailability {
    ENGINE_RECORD(SAnnouncementUpdateContentAvailability,
                  "Pemlo::SAnnouncementUpdateContentAvailability")
    // As stored in the save record's gameLanguage ("English").
    std::string language;
    // Indexes into the announcement's contentPrefabs.
    std::vector<std::int32_t> unavailableContents;
    ENGINE_FIELDS(language, unavailableContents)
};

} // namespace Pemlo
