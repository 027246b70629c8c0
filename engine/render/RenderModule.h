#pragma once

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/CallbackList.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelRect.h"
#include "engine/render/QuadCopy.h"

#include <SDL.h>

#include <memory>
#include <span>
#include <vector>

namespace engine {

class Camera;
class RenderDevice;
class RenderTexture;
class Renderer;
class Texture2D;

// The rendering of one app: decides between a window and a headless off-screen surface, keeps
// the enabled cameras and renderers, and draws every frame: the before-render notice, then each
// camera by depth onto its target, then the screen overlay. Settings: render.width and
// render.height (the screen size; default the app's options), render.headless, render.title.
class RenderModule : public EngineModule {
public:
    // Adds draw items for one camera (UI canvases in camera or world space).
    using DrawSource = std::function<void(const Camera& camera, DrawList& list)>;
    // Adds draw items in screen pixels (bottom-left origin) drawn over every camera.
    using OverlaySource = std::function<void(DrawList& list)>;

    struct FrameStats {
        int cameras = 0;
        int items = 0;
        int batches = 0;
    };

    RenderModule();
    ~RenderModule() override;

    // The running app's module, or null.
    static RenderModule* Current();

    void OnAppStart(App& app) override;
    void Render(App& app) override;
    void Present(App& app) override;
    void OnAppShutdown(App& app) override;

    // Null until the screen is made (or when it could not be).
    RenderDevice* Device() const { return m_device.get(); }
    bool IsHeadless() const { return m_headless; }
    int ScreenWidth() const { return m_width; }
    int ScreenHeight() const { return m_height; }
    // Resizes the screen (headless: a new surface; windowed: the window). False when out of range.
    bool SetScreenSize(int width, int height);

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    Camera* MainCamera() const;
    std::vector<Camera*> CamerasByDepth() const;

    // Called once per frame before any camera draws (after the components' OnBeforeRender).
    int AddBeforeRenderListener(std::function<void()> listener);
    void RemoveBeforeRenderListener(int id);
    int AddDrawSource(DrawSource source);
    void RemoveDrawSource(int id);
    int AddOverlaySource(OverlaySource source);
    void RemoveOverlaySource(int id);

    // Draws one camera onto its target now.
    void RenderCamera(Camera& camera);
    // Copies a screen rectangle (bottom-left origin) into a texture at (destX, destY).
    bool ReadScreenPixels(const PixelRect& source, Texture2D& into, int destX, int destY);
    // The whole screen as it is now (null without a screen).
    std::shared_ptr<Texture2D> CaptureScreen();

    void SetActiveRenderTexture(std::shared_ptr<RenderTexture> target);
    const std::shared_ptr<RenderTexture>& ActiveRenderTexture() const { return m_activeTarget; }

    const FrameStats& LastFrameStats() const { return m_stats; }

private:
    bool EnsureDevice();
    bool OpenWindow();
    void CloseDevice();
    void DrawItems(const DrawList& list, const Matrix4x4& toPixels, const PixelRect& area,
                   const Texture* target);
    // The item's vertices in target pixels into m_itemVertices; false when any is unusable.
    bool ToSdlVertices(const DrawItem& item, std::span<const DrawVertex> vertices,
                       const Matrix4x4& toPixels, float targetHeight);
    // Draws m_itemVertices as rectangle copies when every pair of triangles is one rectangle
    // (upright or turned, unmirrored, of one colour) not far larger than the target; false,
    // drawing nothing, when they are not.
    bool TryCopyQuads(SDL_Texture* texture, const Texture* source,
                      std::span<const std::uint32_t> indices, const PixelRect& clip);
    void AppendClipped(std::span<const std::uint32_t> indices, const SDL_FRect& bounds,
                       float maxArea);
    void Flush(SDL_Texture* texture, const PixelRect& clip);

    bool m_headless = true;
    bool m_drawingCamera = false;
    bool m_deviceTried = false;
    bool m_videoStarted = false;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<RenderDevice> m_device;
    std::vector<Ref<Camera>> m_cameras;
    std::vector<Ref<Renderer>> m_renderers;
    CallbackList<void()> m_beforeRender;
    CallbackList<void(const Camera&, DrawList&)> m_drawSources;
    CallbackList<void(DrawList&)> m_overlaySources;
    std::shared_ptr<RenderTexture> m_activeTarget;
    DrawList m_list;
    std::vector<SDL_Vertex> m_itemVertices;
    std::vector<QuadCopy> m_copies;
    std::vector<SDL_Vertex> m_batchVertices;
    std::vector<int> m_batchIndices;
    SDL_Texture* m_batchTexture = nullptr;
    PixelRect m_batchClip;
    FrameStats m_stats;
};

} // namespace engine
