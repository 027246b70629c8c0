/*
 * Ties a component's Apply to language changes by adding a listener on enable and removing it on
 * disable.
 */
#include "engine/services/localization/LocalizedComponent.h"

#include "engine/core/Ref.h"
#include "engine/services/localization/Localization.h"

namespace engine {

void LocalizedComponent::OnEnabled() {
    Component::OnEnabled();
    Ref<LocalizedComponent> self(this);
    m_listener = Localization::AddLanguageChangedListener([self](const std::string&) {
        if (LocalizedComponent* localized = self.Get()) {
            localized->Apply();
        }
    });
    // A language change made while disabled went unheard, so the current one is applied here.
    Apply();
}

void LocalizedComponent::OnDisabled() {
    Component::OnDisabled();
    Localization::RemoveLanguageChangedListener(m_listener);
    m_listener = 0;
}

} // namespace engine
