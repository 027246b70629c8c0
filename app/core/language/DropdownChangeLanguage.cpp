/*
 * Keeps the language dropdown, the save record and the localisation package in step. OnCreated
 * subscribes to the dropdown, and OnEnabled refills it and marks the current language without
 * notifying. A pick travels the other way: the listener calls OnDropDownValueChanged, which saves
 * the entry through SetSelectedLanguage(int), raises the event and then switches the package. List
 * positions and asset entries share one index, so both must keep the same order.
 */
#include "app/core/language/DropdownChangeLanguage.h"

#include "app/core/language/Event_OnLanguageChanged.h"
#include "app/core/language/LocalizationData.h"
#include "app/core/save/SaveData_v01.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/localization/Localization.h"
#include "framework/events/EventManager.h"

namespace Pemlo {

ENGINE_REGISTER(SLanguageDropdown)
ENGINE_REGISTER(SO_LocalizationLanguage)
ENGINE_REGISTER(DropdownChangeLanguage)

engine::Dropdown* DropdownChangeLanguage::dropdown() {
    if (!m_dropdown) {
        m_dropdown =
            engine::Ref<engine::Dropdown>(GetGameObject().GetComponent<engine::Dropdown>());
    }
    return m_dropdown.Get();
}

void DropdownChangeLanguage::OnCreated() {
    Kavri::ARectTransform::OnCreated();
    if (engine::Dropdown* list = dropdown()) {
        // The listener holds a reference it checks on each call instead of a bare `this`, so a
        // late notification finds no owner and does nothing.
        engine::Ref<DropdownChangeLanguage> self(this);
        m_listener = list->AddValueChangedListener([self](int value) {
            if (DropdownChangeLanguage* owner = self.Get()) {
                owner->OnDropDownValueChanged(value);
            }
        });
    } else {
        engine::Log::ErrorF("DropdownChangeLanguage on '{}' needs a Dropdown on the same object",
                            GetGameObject().Name());
    }
}

void DropdownChangeLanguage::OnEnabled() {
    Kavri::ARectTransform::OnEnabled();
    PopulateDropdown();
    SetSelectedLanguage();
}

void DropdownChangeLanguage::OnDestroyed() {
    // Reads m_dropdown directly, since dropdown() could start a new search during teardown. A
    // listener id of 0 means that nothing was subscribed.
    if (engine::Dropdown* list = m_dropdown.Get(); list != nullptr && m_listener != 0) {
        list->RemoveValueChangedListener(m_listener);
    }
    m_listener = 0;
    Kavri::ARectTransform::OnDestroyed();
}

void DropdownChangeLanguage::PopulateDropdown() {
    engine::Dropdown* list = dropdown();
    if (list == nullptr) {
        return;
    }
    // This runs at every enable, so without the clear the languages would be appended again each
    // time.
    list->ClearOptions();
    std::vector<std::string> names;
    if (m_localizationLanguage) {
        for (const SLanguageDropdown& entry : m_localizationLanguage->languageDropdowns()) {
            names.push_back(entry.displayName);
        }
    }
    list->AddOptions(names);
}

void DropdownChangeLanguage::SetSelectedLanguage() {
    std::string language = SaveData_v01::GetInstance().gameLanguage();
    if (language.empty()) {
        language = LocalizationData::GetLocalizationLanguageName(engine::DeviceLanguage::Current());
    }
    if (!m_localizationLanguage || m_localizationLanguage->languageDropdowns().empty()) {
        return;
    }
    const auto& entries = m_localizationLanguage->languageDropdowns();
    // Index 0 is also the fallback: with entries English and Spanish, "Spanish" gives 1, while a
    // name not in the list selects English. The fallback is not written to the save record.
    std::size_t index = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].languageCode == language) {
            index = i;
            break;
        }
    }
    m_selectedLanguage = entries[index];
    if (engine::Dropdown* list = dropdown()) {
        // A notification here would run the listener and save the preselected language as if the
        // user had picked it.
        list->SetValueWithoutNotify(static_cast<int>(index));
    }
}

void DropdownChangeLanguage::SetSelectedLanguage(int value) {
    // With three entries, 0 to 2 pass. A refused value leaves both m_selectedLanguage and the save
    // record as they were.
    if (!m_localizationLanguage || value < 0 ||
        static_cast<std::size_t>(value) >= m_localizationLanguage->languageDropdowns().size()) {
        engine::Log::ErrorF("Language entry {} does not exist; the language is not changed", value);
        return;
    }
    m_selectedLanguage =
        m_localizationLanguage->languageDropdowns()[static_cast<std::size_t>(value)];
    SaveData_v01::GetInstance().SetGameLanguage(m_selectedLanguage.languageCode);
    Kavri::EventManager::AddEvent(Event_OnLanguageChanged{});
}

void DropdownChangeLanguage::OnDropDownValueChanged(int value) {
    SetSelectedLanguage(value);
    const std::string& name = m_selectedLanguage.languageCode;
    // A language the package does not have is still saved above, but the package keeps its current
    // one.
    if (engine::Localization::HasLanguage(name)) {
        engine::Log::Info("Language changed to " + name);
        engine::Localization::SetCurrentLanguage(name);
    }
}

} // namespace Pemlo
