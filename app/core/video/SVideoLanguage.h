#pragma once

#include "app/core/video/SVideo.h"
#include "engine/core/Reflection.h"

#include <string>
#include <vector>

namespace Pemlo {

// The videos offered in one language.
struct SVideoLanguage {
    ENGINE_RECORD(SVideoLanguage, "Pemlo::SVideoLanguage")
    // A language name as the localisation package reports it ("English").
    std::string language;
    std::vector<SVideo> videos;
    ENGINE_FIELDS(language, videos)
};

} // namespace Pemlo
