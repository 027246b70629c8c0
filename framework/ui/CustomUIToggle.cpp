/*
 * Shows an engine toggle's value through a handle position and a graphic. OnCreated stores the
 * authored position, starts listening and applies the current value; later changes go through
 * Switch until OnDestroyed stops the listener.
 */
#include "framework/ui/CustomUIToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

namespace Kavri {

ENGINE_REGISTER(CustomUIToggle)

engine::Toggle* CustomUIToggle::toggle() {
    if (!m_toggle) {
        m_toggle = GetGameObject().GetComponent<engine::Toggle>();
    }
    return m_toggle.Get();
}

void CustomUIToggle::OnCreated() {
    ARectTransform::OnCreated();
    engine::Toggle* own = toggle();
    if (!own || !m_handleRT) {
        engine::Log::WarningF("CustomUIToggle on '{}' needs a toggle and a handle",
                              GetGameObject().Name());
        return;
    }
    // Must be read before the first Switch, which can move the handle. Both places derive from it:
    // an authored (20, 0) gives (-20, 0) when off.
    m_handlePosition = m_handleRT->AnchoredPosition();
    engine::Ref<CustomUIToggle> self(this);
    m_valueListener.Listen(*own, [self](bool on) {
        if (CustomUIToggle* custom = self.Get()) {
            custom->Switch(on);
        }
    });
    // Brings handle and graphic in line with the toggle's starting value, without waiting for a
    // change.
    Switch(own->IsOn());
}

void CustomUIToggle::OnDestroyed() {
    m_valueListener.Stop();
    ARectTransform::OnDestroyed();
}

void CustomUIToggle::OverrideSwitch(bool on) {
    if (m_handleRT) {
        m_handleRT->SetAnchoredPosition(on ? m_handlePosition : -m_handlePosition);
    }
}

void CustomUIToggle::Switch(bool on) {
    OverrideSwitch(on);
    if (engine::Toggle* own = toggle()) {
        if (engine::Graphic* graphic = own->TargetGraphic()) {
            graphic->SetEnabled(on);
        }
    }
}

} // namespace Kavri
