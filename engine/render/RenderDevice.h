#pragma once

#include "engine/math/Color.h"
#include "engine/render/PixelRect.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One SDL renderer and what it draws onto: a window, or (headless) an off-screen surface drawn
// by SDL's software renderer so that tests and screenshots see real pixels. At most one device
// is current at a time; textures keep their GPU copies per device serial, so a texture that
// outlives its device simply makes a new copy on the next one.
class RenderDevice {
public:
    static constexpr int kMaxScreenSize = 16384;

    static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height, std::string& error);
    // `software` draws with SDL's software renderer onto the window instead of the GPU.
    static std::unique_ptr<RenderDevice> CreateWindowed(const std::string& title, int width,
                                                        int height, bool software,
                                                        std::string& error);
    // Whether the machine shows a GPU render node; without one, SDL's "accelerated" renderer
    // is a software OpenGL whose driver and shader compiler take some 80 MB more than SDL's
    // own software renderer drawing the same frames.
    static bool HasGpu();
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // The device textures upload to, or null.
    static RenderDevice* Current();

    SDL_Renderer* Sdl() const { return m_renderer; }
    SDL_Window* Window() const { return m_window; }
    std::uint64_t Serial() const { return m_serial; }
    bool IsHeadless() const { return m_window == nullptr; }
    // The screen's size in pixels.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Windowed: takes the renderer's output size (after the user resized); true when it changed.
    bool RefreshOutputSize();

    // A 1x1 opaque white texture for untextured geometry.
    SDL_Texture* WhiteTexture();

    // Null draws onto the screen. The viewport is always the whole target.
    bool SetTarget(SDL_Texture* target);
    SDL_Texture* Target() const { return m_target; }
    int TargetWidth() const { return m_targetWidth; }
    int TargetHeight() const { return m_targetHeight; }

    // The whole target, ignoring clipping.
    void Clear(Color color);
    // Replaces the pixels of a rectangle (bottom-left origin) without blending.
    void Fill(const PixelRect& rect, Color color);
    // Triangles in target pixels with SDL's top-left origin, clipped to `clip` (bottom-left
    // origin) when given.
    bool DrawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount, const PixelRect* clip);
    // Copies a texel rectangle onto a rectangle of the target (top-left origin, no mirroring),
    // tinted, clipped to `clip` (bottom-left origin).
    bool Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& destination,
              SDL_Color tint, const PixelRect& clip);
    // The same copy turned `degrees` clockwise about the destination's centre.
    bool CopyTurned(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination,
                    double degrees, SDL_Color tint, const PixelRect& clip);
    // Blends one colour over a rectangle of the target (top-left origin), clipped to `clip`.
    bool FillBlended(const SDL_Rect& rect, SDL_Color color, const PixelRect& clip);
    // Pixels of a rectangle of the current target (bottom-left origin), RGBA, top row first.
    bool ReadPixels(const PixelRect& rect, std::vector<std::uint8_t>& rgbaTopFirst);
    void Present();

    // Converts a rectangle with the bottom-left origin into SDL's top-left one on the target.
    SDL_Rect ToSdlRect(const PixelRect& rect) const;

private:
    RenderDevice() = default;
    void MakeCurrent();
    void SetClip(const PixelRect* clip);
    // Logs a failed SDL call; true when it succeeded.
    static bool Drew(int sdlResult);

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_white = nullptr;
    SDL_Texture* m_target = nullptr;
    std::uint64_t m_serial = 0;
    int m_width = 0;
    int m_height = 0;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    bool m_clipSet = false;
    PixelRect m_clip;
};

} // namespace engine
