/*
 * Translates a component's term and writes the result to the Text on its object, filling in
 * parameters when a LocalizationParams is there.
 */
#include "engine/services/localization/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/localization/Localization.h"
#include "engine/services/localization/LocalizationParams.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER(LocalizedText)

void LocalizedText::SetTerm(std::string term) {
    m_term = std::move(term);
    Apply();
}

void LocalizedText::Apply() {
    if (m_term.empty()) {
        return;
    }
    Text* text = GetComponent<Text>();
    if (!text) {
        Log::WarningF("[Localization] '{}' has a localised text but no Text",
                      GetGameObject().Name());
        return;
    }
    // Looked up on each call, so a params component or values added later are used by the next
    // Apply.
    const LocalizationParams* params = GetComponent<LocalizationParams>();
    text->SetText(params ? Localization::GetTranslation(m_term, params->Parameters())
                         : Localization::GetTranslation(m_term));
}

} // namespace engine
