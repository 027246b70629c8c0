/*
 * Recolours a label from its toggle's value-changed listener, which is added at creation and
 * removed at destruction.
 */
#include "app/core/parents/ToggleDimText.h"

#include "engine/core/GameObject.h"

namespace Pemlo {

ENGINE_REGISTER(ToggleDimText)

engine::Toggle* ToggleDimText::toggle() {
    if (!m_toggle) {
        m_toggle = engine::Ref<engine::Toggle>(GetGameObject().GetComponent<engine::Toggle>());
    }
    return m_toggle.Get();
}

void ToggleDimText::OnCreated() {
    Component::OnCreated();
    if (m_labelText) {
        // Read before the listener is added, so that switching back on has a colour to restore.
        m_defaultColor = m_labelText->GetColor();
    }
    if (engine::Toggle* control = toggle()) {
        m_listener =
            control->AddValueChangedListener([self = engine::Ref<ToggleDimText>(this)](bool isOn) {
                if (self && self->m_labelText) {
                    self->m_labelText->SetColor(isOn ? self->m_defaultColor : self->m_dimColor);
                }
            });
    }
}

void ToggleDimText::OnDestroyed() {
    // Null when no toggle was ever found, so there is no listener to remove.
    if (m_toggle) {
        m_toggle->RemoveValueChangedListener(m_listener);
    }
    Component::OnDestroyed();
}

} // namespace Pemlo
