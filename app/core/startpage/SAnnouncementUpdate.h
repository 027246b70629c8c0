#pragma once

#include "app/core/startpage/SAnnouncementUpdateContentAvailability.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Pemlo {

// One announcement of the start page's news menu. The empty record (no name, not active, no
// pages) stands for "no announcement".
struct SAnnouncementUpdate {
    ENGINE_RECORD(SAnnouncementUpdate, "Pemlo::SAnnouncementUpdate")
    std::string name;
    bool isActive = false;
    // Localisation term of the menu's title.
    std::string titleTranslationPath;
    // One template per page, in reading order.
    std::vector<std::shared_ptr<engine::Template>> contentPrefabs;
    std::vector<SAnnouncementUpdateContentAvailability> contentAvailabilitySettingsLanguage;
    ENGINE_FIELDS(name, isActive, titleTranslationPath, contentPrefabs,
                  contentAvailabilitySettingsLanguage)
};

} // namespace Pemlo
