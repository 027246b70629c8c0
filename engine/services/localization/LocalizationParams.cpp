/*
 * Stores named values and has the localised texts on the same object re-apply their terms with
 * them.
 */
#include "engine/services/localization/LocalizationParams.h"

#include "engine/core/GameObject.h"
#include "engine/services/localization/LocalizedText.h"

namespace engine {

ENGINE_REGISTER(LocalizationParams)

std::string LocalizationParams::GetParameterValue(const std::string& name) const {
    const auto found = m_params.find(name);
    return found == m_params.end() ? std::string() : found->second;
}

// The value is stored before Apply, which reads it back through Parameters(). Pass false for all
// but the last of several values to refresh the texts once.
void LocalizationParams::SetParameterValue(const std::string& name, std::string value,
                                           bool localize) {
    m_params[name] = std::move(value);
    if (!localize) {
        return;
    }
    std::vector<LocalizedText*> texts;
    GetGameObject().GetComponents(texts);
    for (LocalizedText* text : texts) {
        text->Apply();
    }
}

} // namespace engine
