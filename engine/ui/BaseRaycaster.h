#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <climits>
#include <vector>

namespace engine {

class Camera;

// Something the event system asks for the objects under a pointer. While enabled on an active
// object it takes part; disabling it takes its objects out of pointer events.
class BaseRaycaster : public Component {
    ENGINE_OBJECT(BaseRaycaster, Component, "engine::BaseRaycaster")
public:
    BaseRaycaster() = default;

    // Appends the hits at the pointer's position, top-most first.
    virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
    // Null for screen overlays.
    virtual Camera* EventCamera() const = 0;
    // Overlay canvases rank by these (higher first) above everything seen through a camera.
    virtual int SortOrderPriority() const { return INT_MIN; }
    virtual int RenderOrderPriority() const { return INT_MIN; }
    // Raycasters with the same root compare their results by draw depth.
    virtual const void* RootKey() const { return this; }

    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace engine
