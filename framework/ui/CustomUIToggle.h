#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/ARectTransform.h"
#include "framework/ui/ToggleValueListener.h"

namespace Kavri {

// A sliding switch: its handle sits at its authored place while on and at the mirrored place
// (both coordinates negated) while off; the toggle's target graphic shows only while on.
class CustomUIToggle : public ARectTransform {
    ENGINE_OBJECT(CustomUIToggle, ARectTransform, "Kavri::CustomUIToggle")
public:
    CustomUIToggle() = default;

    // Places the handle as for a switch to `on`, leaving the toggle's value alone.
    void OverrideSwitch(bool on);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Toggle* toggle();
    void Switch(bool on);

    engine::Ref<engine::RectTransform> m_handleRT;
    engine::Ref<engine::Toggle> m_toggle;
    engine::Vector2 m_handlePosition;
    ToggleValueListener m_valueListener;

    ENGINE_FIELDS(m_handleRT)
};

} // namespace Kavri
