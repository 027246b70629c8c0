#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetSource;

// The app's texts in its four languages. Term tables are the built-in data's
// localization/*.json (read on first use, in file-name order; see TermTable) plus any added
// by code. The current language starts as the setting localization.language when it names a
// known language, else English; changing it tells every language-changed listener (the
// localised components re-apply their terms). A term without a text in the current language
// shows as the term itself and is logged once per term and language. Parameters in a text are
// written {[NAME]} and replaced by value ("Score: {[NUMBER]}").
class Localization {
public:
    static constexpr const char* kEnglish = "English";
    static constexpr const char* kSpanish = "Spanish";
    static constexpr const char* kIndonesian = "Indonesian";
    static constexpr const char* kPortuguese = "Portuguese";
    static constexpr const char* kLanguageSetting = "localization.language";
    static constexpr const char* kTableFolder = "localization/";

    static const std::vector<std::string>& Languages();
    static bool HasLanguage(std::string_view name);
    static std::string CurrentLanguage();
    // False (with a warning, language unchanged) for an unknown name.
    static bool SetCurrentLanguage(std::string_view name);

    static bool HasTerm(std::string_view term);
    // The text in `language` (the current one when empty); false when there is none.
    static bool TryGetTranslation(std::string_view term, std::string& text,
                                  std::string_view language = {});
    // The text in the current language, or the term itself when missing (logged once).
    static std::string GetTranslation(std::string_view term);
    static std::string GetTranslation(std::string_view term,
                                      const std::map<std::string, std::string>& parameters);
    // Replaces every {[NAME]} whose NAME has a value; others stay as written.
    static std::string ApplyParameters(std::string_view text,
                                       const std::map<std::string, std::string>& parameters);

    // More terms (content packs, tests); false when the table is refused.
    static bool AddTable(const AssetSource& source, std::string_view name);
    static bool AddTableJson(std::string_view json, std::string_view label);

    // Called with the new language after a change.
    static int AddLanguageChangedListener(std::function<void(const std::string&)> listener);
    static void RemoveLanguageChangedListener(int id);
};

} // namespace engine
