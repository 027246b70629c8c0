/*
 * Deactivates the component's own object when the registered method is called.
 */
#include "app/core/widgets/AnimationEvents.h"

#include "engine/core/GameObject.h"

namespace Pemlo {

ENGINE_REGISTER(AnimationEvents)

void AnimationEvents::SetObjectInactive() {
    GetGameObject().SetActive(false);
}

} // namespace Pemlo
