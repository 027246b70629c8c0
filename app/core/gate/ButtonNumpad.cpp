/*
 * Turns a press on a pad key into an EventParentGate_NumpadPressed, provided the last enable event
 * left the pad on.
 */
#include "app/core/gate/ButtonNumpad.h"

#include "app/core/gate/ParentsGateEvents.h"
#include "framework/events/EventManager.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonNumpad)

int ButtonNumpad::GetNumpadReturn() const {
    // DELETE is stored as 10 and needs its own mapping to -1; the other values equal their digits,
    // so SEVEN gives 7.
    return m_numpadType == ENumpad::DELETE ? -1 : static_cast<int>(m_numpadType);
}

void ButtonNumpad::OnEnabled() {
    AButton::OnEnabled();
    Kavri::EventManager::AddDontDestroyListener(this, &ButtonNumpad::OnEnableNumpad);
}

void ButtonNumpad::OnDisabled() {
    Kavri::EventManager::RemoveDontDestroyListener(this, &ButtonNumpad::OnEnableNumpad);
    AButton::OnDisabled();
}

void ButtonNumpad::OnEnableNumpad(const EventParentGate_EnableNumpad& evt) {
    m_isNumpadEnabled = evt.enable;
    button()->SetInteractable(evt.enable);
}

void ButtonNumpad::PressCommand() {
    if (m_isNumpadEnabled) {
        Kavri::EventManager::AddEvent(EventParentGate_NumpadPressed(GetNumpadReturn()));
    }
}

} // namespace Pemlo
