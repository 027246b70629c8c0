#pragma once

#include "engine/core/EngineModule.h"
#include "engine/render/CallbackList.h"
#include "engine/services/localization/TermTable.h"

#include <set>
#include <string>
#include <utility>

namespace engine {

// The localisation state of one app (the "localization" engine module): the term tables, the
// current language, the missing terms already logged and the language-changed listeners.
// Localization is its static face.
class LocalizationModule : public EngineModule {
public:
    static LocalizationModule* Current();

    void OnAppStart(App& app) override;
    void OnAppShutdown(App& app) override;

    // Reads the built-in tables on first use.
    TermTable& Table();
    const std::string& Language() const { return m_language; }
    void SetLanguage(std::string language);
    // True the first time a term is reported missing in a language.
    bool FirstMiss(std::string_view term, std::string_view language);
    CallbackList<void(const std::string&)>& LanguageChanged() { return m_languageChanged; }

private:
    TermTable m_table;
    bool m_loaded = false;
    std::string m_language = "English";
    std::set<std::pair<std::string, std::string>> m_missing;
    CallbackList<void(const std::string&)> m_languageChanged;
};

} // namespace engine
