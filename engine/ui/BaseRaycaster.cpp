/*
 * Keeps the current UiModule's raycaster list in step with the component's enabled state; without
 * a module only the base handling runs.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/ui/UiModule.h"

namespace engine {

void BaseRaycaster::OnEnabled() {
    Component::OnEnabled();
    if (UiModule* module = UiModule::Current()) {
        module->AddRaycaster(*this);
    }
}

void BaseRaycaster::OnDisabled() {
    Component::OnDisabled();
    if (UiModule* module = UiModule::Current()) {
        module->RemoveRaycaster(*this);
    }
}

} // namespace engine
