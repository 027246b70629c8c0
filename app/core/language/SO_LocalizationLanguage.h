#pragma once

#include "app/core/language/SLanguageDropdown.h"
#include "engine/core/DataAsset.h"

#include <vector>

namespace Pemlo {

// The languages the language list offers, in list order. A plain data asset: the list refers to
// it.
class SO_LocalizationLanguage : public engine::DataAsset {
    ENGINE_OBJECT(SO_LocalizationLanguage, engine::DataAsset, "Pemlo::SO_LocalizationLanguage")
public:
    const std::vector<SLanguageDropdown>& languageDropdowns() const { return m_languageDropdowns; }

private:
    std::vector<SLanguageDropdown> m_languageDropdowns;
    ENGINE_FIELDS(m_languageDropdowns)
};

} // namespace Pemlo
