#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Pemlo {

// Dims a toggle's label while the toggle is off. The state at creation is not applied: the
// label starts in its authored colour.
class ToggleDimText : public engine::Component {
    ENGINE_OBJECT(ToggleDimText, engine::Component, "Pemlo::ToggleDimText")
public:
    ToggleDimText() = default;

    engine::Toggle* toggle();

    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Text> m_labelText;
    // The label's colour while the toggle is off.
    engine::Color m_dimColor{0.6f, 0.6f, 0.6f, 1.0f};

    // Runtime state.
    // The label's colour taken at creation.
    engine::Color m_defaultColor;
    engine::Ref<engine::Toggle> m_toggle;
    int m_listener = 0;

    ENGINE_FIELDS(m_labelText, m_dimColor)
};

} // namespace Pemlo
