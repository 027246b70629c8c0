#pragma once

#include "framework/ui/ACanvas.h"
#include "framework/ui/RaycasterList.h"

#include <vector>

namespace engine {
class Camera;
}

namespace Kavri {

// What every loading or notice panel shares, whatever its class: its raycasters and its
// camera. Panels derive from ALoadingPanel<T>, never from this.
class ALoadingPanelBase : public ACanvas {
    ENGINE_OBJECT(ALoadingPanelBase, ACanvas, "Kavri::ALoadingPanelBase")
public:
    ALoadingPanelBase() = default;

    const std::vector<engine::Ref<engine::GraphicRaycaster>>& raycasterList() {
        return m_raycasterList.Get(*this);
    }
    void EnableRaycasters(bool enable) { m_raycasterList.Enable(*this, enable); }
    // A given camera becomes the world camera of the panel's canvas.
    void SetupUICamera(engine::Camera* camera) { SetupCanvasCamera(*this, camera); }

protected:
    virtual void OnOpenLoadingPanel() {}
    virtual void OnCloseLoadingPanel() {}

private:
    RaycasterList m_raycasterList;
};

} // namespace Kavri
