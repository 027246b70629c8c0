/*
 * Keeps an app's language and term tables and registers the module that holds them with the
 * engine. The start hook picks the language from the settings, the first Table call loads the
 * built-in files, and SetLanguage notifies the listeners. Tables are read lazily, so problems in
 * them are logged at first use.
 */
#include "engine/services/localization/LocalizationModule.h"

#include "engine/core/App.h"
#include "engine/core/FolderSource.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/services/localization/Localization.h"

namespace engine {

namespace {

const bool kRegistered = EngineModules::Register(
    "localization", 6, [] { return std::make_unique<LocalizationModule>(); });

// A table lies directly in the folder and has a name before the suffix: "localization/a.json"
// passes (19 > 13 + 5), while "localization/.json" and "localization/old/a.json" do not.
bool IsTableName(const std::string& name) {
    const std::string_view folder = Localization::kTableFolder;
    return name.size() > folder.size() + 5 && name.compare(0, folder.size(), folder) == 0 &&
           name.compare(name.size() - 5, 5, ".json") == 0 &&
           name.find('/', folder.size()) == std::string::npos;
}

} // namespace

LocalizationModule* LocalizationModule::Current() {
    App* app = App::Current();
    return app ? app->Module<LocalizationModule>() : nullptr;
}

void LocalizationModule::OnAppStart(App&) {
    (void)kRegistered;
    const std::string wanted = Settings::Get(Localization::kLanguageSetting, "");
    if (!wanted.empty()) {
        if (Localization::HasLanguage(wanted)) {
            m_language = wanted;
        } else {
            Log::WarningF("[Localization] setting {} names unknown language '{}'",
                          Localization::kLanguageSetting, wanted);
        }
    }
}

void LocalizationModule::OnAppShutdown(App&) {
    m_languageChanged.Clear();
    m_table.Clear();
    m_missing.clear();
}

TermTable& LocalizationModule::Table() {
    if (!m_loaded) {
        // Set before reading, so the files are read once even when one is refused; AddFile's
        // result is ignored and the other tables still load.
        m_loaded = true;
        if (App* app = App::Current()) {
            const FolderSource& resources = app->BuiltinResources();
            for (const std::string& name : resources.List()) {
                if (IsTableName(name)) {
                    m_table.AddFile(resources, name, Localization::Languages());
                }
            }
        }
    }
    return m_table;
}

void LocalizationModule::SetLanguage(std::string language) {
    if (language == m_language) {
        return;
    }
    m_language = std::move(language);
    // m_language is already the new one here, so listeners that ask for the current language get
    // it.
    m_languageChanged.Invoke("[Localization] language changed", m_language);
}

bool LocalizationModule::FirstMiss(std::string_view term, std::string_view language) {
    return m_missing.emplace(std::string(term), std::string(language)).second;
}

} // namespace engine
