#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Pemlo {

// Whether the finger that just lifted is over a control tagged "AlwaysClickable" on the main
// canvas: such controls (the shift arrows) take the touch, so the carousel must not also treat
// it as a tap. The raycaster is found on first use and kept weakly.
class ClickableUI {
public:
    static constexpr const char* _CLICKABLE_TAG = "AlwaysClickable";

    bool IsPointerOverClickableUI();

private:
    engine::GraphicRaycaster* Raycaster();

    engine::Ref<engine::GraphicRaycaster> m_graphicRaycaster;
};

} // namespace Pemlo
