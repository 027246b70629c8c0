/*
 * Answers translation calls by forwarding them to the LocalizationModule of the current app, which
 * holds the language, the tables and the listeners. Nothing is stored here but the fixed language
 * list, so without a running app no term is found and the language reads as English.
 * GetTranslation builds on TryGetTranslation, and its overload with parameters passes the result
 * through ApplyParameters.
 */
#include "engine/services/localization/Localization.h"

#include "engine/core/Log.h"
#include "engine/services/localization/LocalizationModule.h"

#include <algorithm>

namespace engine {

const std::vector<std::string>& Localization::Languages() {
    static const std::vector<std::string> languages{kEnglish, kSpanish, kIndonesian, kPortuguese};
    return languages;
}

bool Localization::HasLanguage(std::string_view name) {
    const auto& languages = Languages();
    return std::find(languages.begin(), languages.end(), name) != languages.end();
}

std::string Localization::CurrentLanguage() {
    const LocalizationModule* module = LocalizationModule::Current();
    return module ? module->Language() : std::string(kEnglish);
}

// True means the language is now current, also when it already was; in that case the module
// returns early and no listener is called.
bool Localization::SetCurrentLanguage(std::string_view name) {
    if (!HasLanguage(name)) {
        Log::WarningF("[Localization] unknown language '{}'", name);
        return false;
    }
    LocalizationModule* module = LocalizationModule::Current();
    if (!module) {
        Log::Warning("[Localization] no running app to set the language of");
        return false;
    }
    module->SetLanguage(std::string(name));
    return true;
}

// A term counts as present whatever languages it has, so TryGetTranslation can still fail for the
// current one.
bool Localization::HasTerm(std::string_view term) {
    LocalizationModule* module = LocalizationModule::Current();
    return module && module->Table().HasTerm(term);
}

bool Localization::TryGetTranslation(std::string_view term, std::string& text,
                                     std::string_view language) {
    LocalizationModule* module = LocalizationModule::Current();
    if (!module) {
        return false;
    }
    const std::string_view wanted =
        language.empty() ? std::string_view(module->Language()) : language;
    // Find answers a copy, which is moved out; on a miss `text` keeps its old value.
    if (auto found = module->Table().Find(term, wanted)) {
        text = std::move(*found);
        return true;
    }
    return false;
}

std::string Localization::GetTranslation(std::string_view term) {
    std::string text;
    if (TryGetTranslation(term, text)) {
        return text;
    }
    // FirstMiss runs only after a failed lookup and records the term and language, so a text
    // refreshed often logs one warning. Without an app the term comes back with no warning.
    if (LocalizationModule* module = LocalizationModule::Current();
        module && module->FirstMiss(term, module->Language())) {
        Log::WarningF("[Localization] missing term '{}' in {}", term, module->Language());
    }
    return std::string(term);
}

std::string Localization::GetTranslation(std::string_view term,
                                         const std::map<std::string, std::string>& parameters) {
    return ApplyParameters(GetTranslation(term), parameters);
}

// Copies plain stretches and values in turn. For "Score: {[NUMBER]}" with NUMBER = 3, open is 7
// and close is 15, so the name is the 6 characters from 9, and i moves to 17, the end: "Score: 3".
// Inserted values are not searched for markers again.
std::string Localization::ApplyParameters(std::string_view text,
                                          const std::map<std::string, std::string>& parameters) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find("{[", i);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = text.find("]}", open + 2);
        // An opening without a closing ends the search; the rest is appended as written after the
        // loop.
        if (close == std::string_view::npos) {
            break;
        }
        result.append(text.substr(i, open - i));
        const std::string name(text.substr(open + 2, close - open - 2));
        const auto value = parameters.find(name);
        if (value != parameters.end()) {
            result += value->second;
        } else {
            result.append(text.substr(open, close + 2 - open));
        }
        i = close + 2;
    }
    result.append(text.substr(i));
    return result;
}

bool Localization::AddTable(const AssetSource& source, std::string_view name) {
    LocalizationModule* module = LocalizationModule::Current();
    return module && module->Table().AddFile(source, name, Languages());
}

bool Localization::AddTableJson(std::string_view json, std::string_view label) {
    LocalizationModule* module = LocalizationModule::Current();
    return module && module->Table().AddJson(json, label, Languages());
}

// Answers 0 without a running app; the listener is then dropped.
int Localization::AddLanguageChangedListener(std::function<void(const std::string&)> listener) {
    LocalizationModule* module = LocalizationModule::Current();
    return module ? module->LanguageChanged().Add(std::move(listener)) : 0;
}

void Localization::RemoveLanguageChangedListener(int id) {
    if (LocalizationModule* module = LocalizationModule::Current()) {
        module->LanguageChanged().Remove(id);
    }
}

} // namespace engine
