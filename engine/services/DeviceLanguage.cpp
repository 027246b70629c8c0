/*
 * Turns a locale string into a SystemLanguage value and that value into an English name. The
 * locale comes from a setting or the environment; its language part is cut off, lowercased and
 * looked up in a table of codes, and a second table leads from the value to the name. Nothing is
 * cached, so a changed setting or variable shows at the next call. LocalisationName then narrows
 * the many languages to the few that have a name of their own there.
 */
#include "engine/services/DeviceLanguage.h"

#include "engine/core/Settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// One row of the code table. Several codes may lead to one language, as "nb", "nn" and "no" do, so
// the table cannot be read backwards to get a single code.
struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639-1 codes, plus the old codes some systems still report ("in", "iw", "no").
constexpr std::array kCodes = {
    LanguageCode{"ar", SystemLanguage::Arabic},     LanguageCode{"zh", SystemLanguage::Chinese},
    LanguageCode{"cs", SystemLanguage::Czech},      LanguageCode{"da", SystemLanguage::Danish},
    LanguageCode{"nl", SystemLanguage::Dutch},      LanguageCode{"en", SystemLanguage::English},
    LanguageCode{"fi", SystemLanguage::Finnish},    LanguageCode{"fr", SystemLanguage::French},
    LanguageCode{"de", SystemLanguage::German},     LanguageCode{"el", SystemLanguage::Greek},
    LanguageCode{"he", SystemLanguage::Hebrew},     LanguageCode{"iw", SystemLanguage::Hebrew},
    LanguageCode{"hi", SystemLanguage::Hindi},      LanguageCode{"hu", SystemLanguage::Hungarian},
    LanguageCode{"id", SystemLanguage::Indonesian}, LanguageCode{"in", SystemLanguage::Indonesian},
    LanguageCode{"it", SystemLanguage::Italian},    LanguageCode{"ja", SystemLanguage::Japanese},
    LanguageCode{"ko", SystemLanguage::Korean},     LanguageCode{"ms", SystemLanguage::Malay},
    LanguageCode{"nb", SystemLanguage::Norwegian},  LanguageCode{"nn", SystemLanguage::Norwegian},
    LanguageCode{"no", SystemLanguage::Norwegian},  LanguageCode{"pl", SystemLanguage::Polish},
    LanguageCode{"pt", SystemLanguage::Portuguese}, LanguageCode{"ro", SystemLanguage::Romanian},
    LanguageCode{"ru", SystemLanguage::Russian},    LanguageCode{"es", SystemLanguage::Spanish},
    LanguageCode{"sv", SystemLanguage::Swedish},    LanguageCode{"th", SystemLanguage::Thai},
    LanguageCode{"tr", SystemLanguage::Turkish},    LanguageCode{"uk", SystemLanguage::Ukrainian},
    LanguageCode{"vi", SystemLanguage::Vietnamese},
};

// Has one row for each SystemLanguage value. A value added to the enum without a row here would be
// reported as "Unknown".
constexpr std::array kNames = {
    std::pair{SystemLanguage::Unknown, std::string_view("Unknown")},
    std::pair{SystemLanguage::Arabic, std::string_view("Arabic")},
    std::pair{SystemLanguage::Chinese, std::string_view("Chinese")},
    std::pair{SystemLanguage::Czech, std::string_view("Czech")},
    std::pair{SystemLanguage::Danish, std::string_view("Danish")},
    std::pair{SystemLanguage::Dutch, std::string_view("Dutch")},
    std::pair{SystemLanguage::English, std::string_view("English")},
    std::pair{SystemLanguage::Finnish, std::string_view("Finnish")},
    std::pair{SystemLanguage::French, std::string_view("French")},
    std::pair{SystemLanguage::German, std::string_view("German")},
    std::pair{SystemLanguage::Greek, std::string_view("Greek")},
    std::pair{SystemLanguage::Hebrew, std::string_view("Hebrew")},
    std::pair{SystemLanguage::Hindi, std::string_view("Hindi")},
    std::pair{SystemLanguage::Hungarian, std::string_view("Hungarian")},
    std::pair{SystemLanguage::Indonesian, std::string_view("Indonesian")},
    std::pair{SystemLanguage::Italian, std::string_view("Italian")},
    std::pair{SystemLanguage::Japanese, std::string_view("Japanese")},
    std::pair{SystemLanguage::Korean, std::string_view("Korean")},
    std::pair{SystemLanguage::Malay, std::string_view("Malay")},
    std::pair{SystemLanguage::Norwegian, std::string_view("Norwegian")},
    std::pair{SystemLanguage::Polish, std::string_view("Polish")},
    std::pair{SystemLanguage::Portuguese, std::string_view("Portuguese")},
    std::pair{SystemLanguage::Romanian, std::string_view("Romanian")},
    std::pair{SystemLanguage::Russian, std::string_view("Russian")},
    std::pair{SystemLanguage::Spanish, std::string_view("Spanish")},
    std::pair{SystemLanguage::Swedish, std::string_view("Swedish")},
    std::pair{SystemLanguage::Thai, std::string_view("Thai")},
    std::pair{SystemLanguage::Turkish, std::string_view("Turkish")},
    std::pair{SystemLanguage::Ukrainian, std::string_view("Ukrainian")},
    std::pair{SystemLanguage::Vietnamese, std::string_view("Vietnamese")},
};

// Gives an empty string when neither the setting nor a variable holds anything; FromLocale finds
// no code for it and answers Unknown. Empty values are skipped as if they were unset.
std::string UserLocale() {
    // The setting is returned whole: a colon-separated list is understood only in the variables
    // below.
    if (auto setting = Settings::Find("device.locale"); setting && !setting->empty()) {
        return *setting;
    }
    // The order is the precedence: with LANGUAGE=pt_BR:en and LANG=en_US.UTF-8 the loop stops at
    // LANGUAGE and returns "pt_BR". A value without a colon is returned in full, since find then
    // gives npos.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            std::string locale(value);
            // LANGUAGE is a priority list: the first entry is the user's choice.
            return locale.substr(0, locale.find(':'));
        }
    }
    return {};
}

} // namespace

SystemLanguage DeviceLanguage::Current() {
    return FromLocale(UserLocale());
}

SystemLanguage DeviceLanguage::FromLocale(std::string_view locale) {
    // These characters begin the territory, codeset or modifier. "pt_BR.UTF-8" is cut at index 2
    // and leaves "pt"; without a separator the whole text is the code, so "C" becomes "c", which
    // the table does not hold.
    const auto end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The whole code has to match, not a prefix: "fil_PH" gives "fil" and so Unknown, not the
    // Finnish of "fi".
    for (const auto& entry : kCodes) {
        if (entry.code == code) {
            return entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view DeviceLanguage::Name(SystemLanguage language) {
    for (const auto& [value, name] : kNames) {
        if (value == language) {
            return name;
        }
    }
    return "Unknown";
}

std::string DeviceLanguage::LocalisationName(SystemLanguage language) {
    switch (language) {
    // The territory is already gone at this point, so "pt_PT" and "pt_BR" both end as
    // "Portuguese". French, although recognised, falls to the default and gives "English", as does
    // Unknown.
    case SystemLanguage::Spanish:
    case SystemLanguage::Indonesian:
    case SystemLanguage::Portuguese:
        return std::string(Name(language));
    default:
        return "English";
    }
}

} // namespace engine
