/*
 * Finds the camera behind a pointer's press or current hit by asking the raycaster stored in that
 * result, or gives null when there is no raycaster.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/BaseRaycaster.h"

namespace engine {

Camera* PointerEventData::PressEventCamera() const {
    const BaseRaycaster* module = pointerPressRaycast.module.Get();
    return module ? module->EventCamera() : nullptr;
}

Camera* PointerEventData::EnterEventCamera() const {
    const BaseRaycaster* module = pointerCurrentRaycast.module.Get();
    return module ? module->EventCamera() : nullptr;
}

} // namespace engine
