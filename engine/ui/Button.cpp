/*
 * Sends pointer clicks and presses from code through the same check before invoking the call list.
 */
#include "engine/ui/Button.h"

namespace engine {

ENGINE_REGISTER(Button)

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    m_onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

} // namespace engine
