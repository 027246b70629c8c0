#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/GraphicRaycaster.h"

#include <vector>

namespace engine {
class Camera;
}

namespace Kavri {

class ACanvas;

// The raycasters that a menu or panel switches together: built on first use as the one
// raycaster of its own canvas.
class RaycasterList {
public:
    const std::vector<engine::Ref<engine::GraphicRaycaster>>& Get(ACanvas& owner);
    // Every raycaster of the list that still exists.
    void Enable(ACanvas& owner, bool enable);

private:
    std::vector<engine::Ref<engine::GraphicRaycaster>> m_list;
    bool m_built = false;
};

// A given camera becomes the world camera of the canvas.
void SetupCanvasCamera(ACanvas& owner, engine::Camera* camera);

} // namespace Kavri
