#pragma once

#include <string>
#include <string_view>

namespace engine {

// The device's language as the platform reports it.
enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Malay,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

class DeviceLanguage {
public:
    // From the setting "device.locale" when set, else the user's locale (LANGUAGE, LC_ALL,
    // LC_MESSAGES, LANG, the first that is set), read anew on every call.
    static SystemLanguage Current();
    // "pt_BR.UTF-8", "es-ES", "id", "fr_FR@euro" -> the language; "C", "POSIX" and unknown codes
    // give Unknown.
    static SystemLanguage FromLocale(std::string_view locale);
    // The language's English name ("Portuguese"), "Unknown" for Unknown.
    static std::string_view Name(SystemLanguage language);
    // The name the localisation package knows: "English", "Spanish", "Indonesian" or
    // "Portuguese"; every other language gives "English".
    static std::string LocalisationName(SystemLanguage language);
    static std::string CurrentLocalisationName() { return LocalisationName(Current()); }
};

} // namespace engine
