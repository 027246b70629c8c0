#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; without switch-off allowed, exactly one once any of its
// toggles is enabled.
class ToggleGroup : public Component {
    ENGINE_OBJECT(ToggleGroup, Component, "engine::ToggleGroup")
public:
    ToggleGroup() = default;

    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }

    // Called by toggles as they are enabled and disabled.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // A member went on: the others go off (telling their listeners when sendCallback).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switch-off allowed and none on, turns the first one on.
    void EnsureValidState();

    void OnEnabled() override;
    void OnStarted() override;

private:
    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;

    ENGINE_FIELDS(m_allowSwitchOff)
};

} // namespace engine
