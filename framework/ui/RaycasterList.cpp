/*
 * Switches a canvas's raycasters on or off through a list built on first use.
 */
#include "framework/ui/RaycasterList.h"

#include "engine/render/Camera.h"
#include "framework/ui/ACanvas.h"

namespace Kavri {

const std::vector<engine::Ref<engine::GraphicRaycaster>>& RaycasterList::Get(ACanvas& owner) {
    // Once built, the list is returned whatever owner is passed; Enable skips entries whose
    // raycaster was destroyed.
    if (!m_built) {
        m_built = true;
        m_list = {engine::Ref<engine::GraphicRaycaster>(owner.graphicRaycaster())};
    }
    return m_list;
}

void RaycasterList::Enable(ACanvas& owner, bool enable) {
    for (const auto& raycaster : Get(owner)) {
        if (raycaster) {
            raycaster->SetEnabled(enable);
        }
    }
}

void SetupCanvasCamera(ACanvas& owner, engine::Camera* camera) {
    // A null camera changes nothing and does not cause a canvas to be added.
    if (camera) {
        owner.canvas()->SetWorldCamera(camera);
    }
}

} // namespace Kavri
