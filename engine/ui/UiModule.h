#pragma once

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerProcessor.h"

#include <memory>
#include <vector>

namespace engine {

class BaseRaycaster;
class Camera;
class Canvas;
class DrawList;
class EventSystem;
class Font;
class RenderModule;

// The UI of one app (the "ui" engine module, after input): keeps the enabled canvases,
// raycasters and event systems; at the input step it lays out the canvases and sends the
// frame's pointer events; before rendering it lays them out again and then draws them through
// the render module (overlays over every camera, camera and world canvases in their cameras).
class UiModule : public EngineModule {
public:
    UiModule();
    ~UiModule() override;

    // The running app's module, or null.
    static UiModule* Current();

    void OnAppStart(App& app) override;
    void PollInput(App& app) override;
    void OnAppShutdown(App& app) override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddRaycaster(BaseRaycaster& raycaster);
    void RemoveRaycaster(BaseRaycaster& raycaster);
    void AddEventSystem(EventSystem& system);
    void RemoveEventSystem(EventSystem& system);

    // Enabled root canvases in the order they were enabled.
    std::vector<Canvas*> RootCanvases() const;
    std::vector<BaseRaycaster*> Raycasters() const;
    EventSystem* CurrentEventSystem() const;

    // Places root canvases for the screen and runs the layout controllers below them.
    void UpdateCanvases();
    // Adds what the canvases draw; the render module calls these.
    void DrawOverlay(DrawList& list);
    void DrawForCamera(const Camera& camera, DrawList& list);

    PointerProcessor& Pointers() { return m_pointers; }
    // The built-in font (DejaVu Sans), loaded once per app; null when it cannot be read.
    std::shared_ptr<Font> DefaultFont();

private:
    void SendPointerEvents();
    void DrawCanvas(const Canvas& root, const Camera* camera, DrawList& list);

    std::vector<Ref<Canvas>> m_canvases;
    std::vector<Ref<BaseRaycaster>> m_raycasters;
    std::vector<Ref<EventSystem>> m_eventSystems;
    PointerProcessor m_pointers;
    std::shared_ptr<Font> m_defaultFont;
    bool m_defaultFontTried = false;
    int m_beforeRenderId = 0;
    int m_overlayId = 0;
    int m_drawSourceId = 0;
};

} // namespace engine
