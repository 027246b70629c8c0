/*
 * Turns clicks on the object's engine button into PressCommand calls. OnCreated adds a listener
 * and keeps its id, which OnDestroyed uses to remove it.
 */
#include "framework/ui/AButton.h"

#include "engine/core/GameObject.h"

namespace Kavri {

ENGINE_REGISTER(AButton)

engine::Button* AButton::button() {
    if (!m_button) {
        engine::GameObject& object = GetGameObject();
        engine::Button* found = object.GetComponent<engine::Button>();
        m_button = found ? found : object.AddComponent<engine::Button>();
    }
    return m_button.Get();
}

void AButton::OnCreated() {
    ARectTransform::OnCreated();
    // Weak, so a click that outlives this component finds null and does nothing.
    engine::Ref<AButton> self(this);
    m_clickListener = button()->OnClick().AddListener([self] {
        if (AButton* pressed = self.Get()) {
            pressed->PressCommand();
        }
    });
}

void AButton::OnDestroyed() {
    // Tests m_button directly, because button() could add a new button during teardown.
    if (m_button && m_clickListener != 0) {
        m_button->OnClick().RemoveListener(m_clickListener);
    }
    m_clickListener = 0;
    ARectTransform::OnDestroyed();
}

} // namespace Kavri
