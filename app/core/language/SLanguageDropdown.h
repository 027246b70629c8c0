#pragma once

#include "engine/core/Reflection.h"

#include <string>

namespace Pemlo {

// One entry of the language list.
struct SLanguageDropdown {
    ENGINE_RECORD(SLanguageDropdown, "Pemlo::SLanguageDropdown")
    // The entry's text in the list.
    std::string displayName;
    // The language's name as the localisation package and the save record use it ("Spanish").
    std::string languageCode;
    ENGINE_FIELDS(displayName, languageCode)

    bool operator==(const SLanguageDropdown&) const = default;
};

} // namespace Pemlo
