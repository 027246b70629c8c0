/*
 * Holds an on/off state and settles each requested change in Set, which consults the group,
 * updates the graphic and then tells listeners. Toggle and group call each other: Set notifies the
 * group, which switches other members off through these same setters. Membership follows enabling
 * and disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER(Toggle)

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

// A disabled toggle only stores the group and registers when enabled. One that joins while on
// switches the others off.
void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get(); old && old != group) {
        old->UnregisterToggle(*this);
    }
    m_group = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (m_isOn) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowState();
}

int Toggle::AddValueChangedListener(std::function<void(bool)> listener) {
    return m_listeners.Add(std::move(listener));
}

void Toggle::RemoveValueChangedListener(int id) {
    m_listeners.Remove(id);
}

void Toggle::Set(bool on, bool sendCallback) {
    // Also ends the mutual calls between toggle and group, as a repeated value goes no further.
    if (m_isOn == on) {
        return;
    }
    m_isOn = on;
    ToggleGroup* group = m_group.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // A group that must keep one on refuses to switch its last one off.
        if (m_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            m_isOn = true;
            group->NotifyToggleOn(*this, sendCallback);
        }
    }
    ShowState();
    // If the group refused the switch-off, m_isOn is true again while `on` is false, so nobody is
    // notified.
    if (sendCallback && m_isOn == on) {
        m_onValueChanged.Invoke();
        m_listeners.Invoke("[UI] toggle value", m_isOn);
    }
}

void Toggle::ShowState() {
    if (Graphic* graphic = m_graphic.Get()) {
        graphic->SetControlAlpha(m_isOn ? 1.0f : 0.0f);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!m_isOn);
}

void Toggle::OnEnabled() {
    Selectable::OnEnabled();
    if (ToggleGroup* group = m_group.Get()) {
        group->RegisterToggle(*this);
        // Enabling restores a state rather than changing it, so the others go off silently.
        if (m_isOn && group->IsActiveAndEnabled()) {
            group->NotifyToggleOn(*this, false);
        }
    }
    ShowState();
}

void Toggle::OnDisabled() {
    Selectable::OnDisabled();
    if (ToggleGroup* group = m_group.Get()) {
        group->UnregisterToggle(*this);
    }
}

} // namespace engine
