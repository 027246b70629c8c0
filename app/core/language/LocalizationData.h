#pragma once

#include "engine/services/DeviceLanguage.h"

#include <string>

namespace Pemlo {

// The one mapping from the device's language to the four language names the app speaks.
class LocalizationData {
public:
    LocalizationData() = default;

    // "Indonesian", "Portuguese" or "Spanish" for those languages; "English" for every other,
    // unknown included.
    static std::string GetLocalizationLanguageName(engine::SystemLanguage deviceLanguage);
};

} // namespace Pemlo
