#pragma once

#include "engine/services/localization/LocalizedComponent.h"

#include <string>

namespace engine {

// Shows a term's text in the current language on the Text of its object: when enabled, when
// the term is set, and whenever the language changes; parameters come from a
// LocalizationParams on the same object. An empty term leaves the text alone.
class LocalizedText : public LocalizedComponent {
    ENGINE_OBJECT(LocalizedText, LocalizedComponent, "engine::LocalizedText")
public:
    LocalizedText() = default;

    const std::string& Term() const { return m_term; }
    void SetTerm(std::string term);
    // Writes the term's text now (also while disabled).
    void Apply() override;

private:
    std::string m_term;

    ENGINE_FIELDS(m_term)
};

} // namespace engine
