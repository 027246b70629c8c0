#pragma once

#include "framework/events/FrameworkEvents.h"
#include "framework/ui/ACanvas.h"

namespace engine {
class Scene;
}

namespace Kavri {

// A scene's own main UI canvas. It joins the menu group (drawn by the UI camera), takes no
// touches while a menu is open or moving, and goes away with the next scene unload.
class MainCanvas : public ACanvas {
    ENGINE_OBJECT(MainCanvas, ACanvas, "Kavri::MainCanvas")
public:
    MainCanvas() = default;

    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnMenuOpen(const EventOnMenuOpen& evt);
    void OnMenuClose(const EventOnMenuClose& evt);
    void OnSceneUnloaded(engine::Scene& scene);

    int m_sceneUnloadedId = 0;
};

} // namespace Kavri
