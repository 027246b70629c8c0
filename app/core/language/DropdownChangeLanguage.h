#pragma once

#include "app/core/language/SLanguageDropdown.h"
#include "app/core/language/SO_LocalizationLanguage.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "framework/ui/ARectTransform.h"

#include <memory>

namespace Pemlo {

// The language list of the parents' settings: shows the asset's languages, preselects the saved
// one (the device's when none is saved) each time it becomes active, and on a pick saves the new
// language, switches the localisation package and raises Event_OnLanguageChanged.
class DropdownChangeLanguage : public Kavri::ARectTransform {
    ENGINE_OBJECT(DropdownChangeLanguage, Kavri::ARectTransform, "Pemlo::DropdownChangeLanguage")
public:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

    // The dropdown control on the same object, found on first use.
    engine::Dropdown* dropdown();
    const SLanguageDropdown& selectedLanguage() const { return m_selectedLanguage; }

    void PopulateDropdown();
    void SetSelectedLanguage();
    void SetSelectedLanguage(int value);
    void OnDropDownValueChanged(int value);

private:
    std::shared_ptr<SO_LocalizationLanguage> m_localizationLanguage;
    ENGINE_FIELDS(m_localizationLanguage)

    // Runtime.
    SLanguageDropdown m_selectedLanguage;
    engine::Ref<engine::Dropdown> m_dropdown;
    int m_listener = 0;
};

} // namespace Pemlo
