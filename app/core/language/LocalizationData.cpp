/*
 * Maps the device's language to a name taken from the localisation package's own constants; the
 * default case turns everything else into English, so the result needs no check for an unsupported
 * language.
 */
#include "app/core/language/LocalizationData.h"

#include "engine/services/localization/Localization.h"

namespace Pemlo {

std::string LocalizationData::GetLocalizationLanguageName(engine::SystemLanguage deviceLanguage) {
    switch (deviceLanguage) {
    case engine::SystemLanguage::Indonesian:
        return engine::Localization::kIndonesian;
    case engine::SystemLanguage::Portuguese:
        return engine::Localization::kPortuguese;
    case engine::SystemLanguage::Spanish:
        return engine::Localization::kSpanish;
    default:
        return engine::Localization::kEnglish;
    }
}

} // namespace Pemlo
