/*
 * Tracks registered toggles through Refs and keeps them exclusive by calling back into their
 * setters. Loops that change toggles run over the pointer copy made by Toggles(), so a callback
 * may register or unregister members without disturbing them.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(ToggleGroup)

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Dead references are dropped first and duplicates refused. Registration order matters,
    // because EnsureValidState picks the front one.
    std::erase_if(m_toggles, [](const Ref<Toggle>& ref) { return !ref; });
    if (std::find(m_toggles.begin(), m_toggles.end(), &toggle) == m_toggles.end()) {
        m_toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(m_toggles,
                  [&toggle](const Ref<Toggle>& ref) { return !ref || ref.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> result;
    for (const Ref<Toggle>& ref : m_toggles) {
        if (Toggle* toggle = ref.Get()) {
            result.push_back(toggle);
        }
    }
    return result;
}

// The toggle must already be on and registered: as the others go off, their Set asks AnyTogglesOn,
// and finding this one lets them switch off.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (Toggle* other : Toggles()) {
        if (other == &toggle || !other->IsOn()) {
            continue;
        }
        if (sendCallback) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    const auto toggles = Toggles();
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> result;
    for (Toggle* toggle : Toggles()) {
        if (toggle->IsOn()) {
            result.push_back(toggle);
        }
    }
    return result;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allow = m_allowSwitchOff;
    // Without this the last toggle would refuse to go off. Listeners called in the loop see the
    // flag raised; the old value returns afterwards.
    m_allowSwitchOff = true;
    for (Toggle* toggle : Toggles()) {
        if (sendCallback) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    m_allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    const auto toggles = Toggles();
    // An empty group is left alone, so the rule takes hold only once a toggle has registered.
    if (!m_allowSwitchOff && !toggles.empty() && !AnyTogglesOn()) {
        toggles.front()->SetIsOn(true);
    }
}

void ToggleGroup::OnEnabled() {
    Component::OnEnabled();
    // At the first enable the toggles below have not registered yet; OnStarted checks then.
    if (IsStarted()) {
        EnsureValidState();
    }
}

void ToggleGroup::OnStarted() {
    Component::OnStarted();
    EnsureValidState();
}

} // namespace engine
