/*
 * Wraps an SDL renderer that draws to an off-screen surface or a window, and optionally to a
 * texture in between. Rectangles given as PixelRect count y from the bottom and are flipped
 * against the height of the current target, so that height has to follow every target switch and
 * window resize. Clips are cached to spare repeated SDL calls. The draw blend mode rests at
 * blending between calls, and whatever changes it puts it back. The device made current last is
 * reachable process-wide through a plain pointer.
 */
#include "engine/render/RenderDevice.h"

#include "engine/core/Log.h"
#include "engine/math/Color32.h"

#include <atomic>
#include <filesystem>

namespace engine {

namespace {

RenderDevice* g_current = nullptr;
// Starts at 1 and grows with each MakeCurrent, so no two activations share a serial, even on the
// same device.
std::atomic<std::uint64_t> g_nextSerial{1};

bool IsValidScreenSize(int width, int height) {
    return width > 0 && height > 0 && width <= RenderDevice::kMaxScreenSize &&
           height <= RenderDevice::kMaxScreenSize;
}

void SetDrawColor(SDL_Renderer* renderer, Color color) {
    const Color32 c = Color32::FromColor(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

} // namespace

// Makes the surface first, as the software renderer draws straight into it. On failure the SDL
// message is copied before the half-built device is destroyed, and the destructor releases only
// the parts that exist.
std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height,
                                                           std::string& error) {
    if (!IsValidScreenSize(width, height)) {
        error = fmt::format("screen size {}x{} is out of range", width, height);
        return nullptr;
    }
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->m_surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!device->m_surface) {
        error = std::string("cannot make the off-screen surface: ") + SDL_GetError();
        return nullptr;
    }
    device->m_renderer = SDL_CreateSoftwareRenderer(device->m_surface);
    if (!device->m_renderer) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    device->m_width = width;
    device->m_height = height;
    device->MakeCurrent();
    return device;
}

// Looks for a Linux DRM render node, such as /dev/dri/renderD128. If the directory cannot be
// opened, the error code overload yields an empty range and the answer is false.
bool RenderDevice::HasGpu() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateWindowed(const std::string& title, int width,
                                                           int height, bool software,
                                                           std::string& error) {
    if (!IsValidScreenSize(width, height)) {
        error = fmt::format("window size {}x{} is out of range", width, height);
        return nullptr;
    }
    if (software) {
        // Otherwise SDL opens an OpenGL context just to decide how to show the window's
        // surface, which loads the whole GL driver.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->m_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!device->m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (!software) {
        device->m_renderer = SDL_CreateRenderer(
            device->m_window, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    }
    // Reached with no renderer in two cases: software was asked for, or the accelerated one could
    // not be made. Only when this attempt fails too is the window given up.
    if (!device->m_renderer) {
        device->m_renderer = SDL_CreateRenderer(device->m_window, -1,
                                                SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!device->m_renderer) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    device->m_width = width;
    device->m_height = height;
    // On a high-DPI display the output has more pixels than the window's nominal size: 800x600 at
    // double scale draws 1600x1200. If the query fails, the requested size stays.
    device->RefreshOutputSize();
    device->MakeCurrent();
    return device;
}

// The renderer goes first because it still refers to the surface or window it draws on. The
// current pointer is cleared only if it names this device, so destroying an older one leaves a
// newer one current.
RenderDevice::~RenderDevice() {
    if (g_current == this) {
        g_current = nullptr;
    }
    // Destroying the renderer frees every texture made on it.
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_surface) {
        SDL_FreeSurface(m_surface);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
}

RenderDevice* RenderDevice::Current() {
    return g_current;
}

void RenderDevice::MakeCurrent() {
    // A new serial on each call lets holders of a remembered serial notice that the device was
    // activated since.
    m_serial = g_nextSerial++;
    g_current = this;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_targetWidth = m_width;
    m_targetHeight = m_height;
}

// Answers true only when the size really changed. Without a window, on an SDL error or with a size
// out of range, the old size stays and the answer is false.
bool RenderDevice::RefreshOutputSize() {
    if (!m_window) {
        return false;
    }
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0 ||
        !IsValidScreenSize(width, height)) {
        return false;
    }
    const bool changed = width != m_width || height != m_height;
    m_width = width;
    m_height = height;
    // While a texture is the target its own size rules the y flip; the new screen size is picked
    // up when SetTarget returns to the screen.
    if (!m_target) {
        m_targetWidth = width;
        m_targetHeight = height;
    }
    return changed;
}

// Made on first use and kept; if creation fails the result is null and the next call tries again.
// It is freed together with the renderer.
SDL_Texture* RenderDevice::WhiteTexture() {
    if (!m_white) {
        m_white =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (m_white) {
            // All four bytes are equal, so the byte order of the machine does not matter. The 4
            // below is the length of the single row in bytes.
            const std::uint32_t white = 0xFFFFFFFFu;
            SDL_UpdateTexture(m_white, nullptr, &white, 4);
            SDL_SetTextureBlendMode(m_white, SDL_BLENDMODE_BLEND);
        }
    }
    return m_white;
}

bool RenderDevice::SetTarget(SDL_Texture* target) {
    if (target == m_target) {
        return true;
    }
    // SDL keeps the screen's clip aside while a texture is the target; leave none behind.
    SetClip(nullptr);
    if (SDL_SetRenderTarget(m_renderer, target) != 0) {
        Log::ErrorF("[Render] cannot switch the render target: {}", SDL_GetError());
        return false;
    }
    // Recorded only after SDL has accepted the switch, so a failure leaves the old target and its
    // size in force.
    m_target = target;
    m_clipSet = false;
    if (target) {
        SDL_QueryTexture(target, nullptr, nullptr, &m_targetWidth, &m_targetHeight);
    } else {
        m_targetWidth = m_width;
        m_targetHeight = m_height;
    }
    return true;
}

SDL_Rect RenderDevice::ToSdlRect(const PixelRect& rect) const {
    // SDL wants the top edge counted from the top: on a target 720 high, a rectangle with y 10 and
    // height 20 ends at 30 and gets the SDL y 690.
    return SDL_Rect{rect.x, m_targetHeight - rect.YMax(), rect.width, rect.height};
}

// A null clip means the whole target. Setting the same clip again costs no SDL call, which holds
// only as long as every clip change goes through here.
void RenderDevice::SetClip(const PixelRect* clip) {
    if (!clip) {
        if (m_clipSet) {
            SDL_RenderSetClipRect(m_renderer, nullptr);
            m_clipSet = false;
        }
        return;
    }
    if (m_clipSet && m_clip == *clip) {
        return;
    }
    const SDL_Rect sdl = ToSdlRect(*clip);
    SDL_RenderSetClipRect(m_renderer, &sdl);
    m_clip = *clip;
    m_clipSet = true;
}

void RenderDevice::Clear(Color color) {
    SetDrawColor(m_renderer, color);
    // SDL clears the whole target whatever clip is set, so the cached clip can stay.
    SDL_RenderClear(m_renderer);
}

void RenderDevice::Fill(const PixelRect& rect, Color color) {
    if (rect.Empty()) {
        return;
    }
    // A clip left from an earlier draw would cut the rectangle short. With blending off, the
    // colour replaces the pixels, alpha included, instead of mixing with them.
    SetClip(nullptr);
    SetDrawColor(m_renderer, color);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    const SDL_Rect sdl = ToSdlRect(rect);
    SDL_RenderFillRect(m_renderer, &sdl);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// Vertices are already in SDL's top-left coordinates, while the clip counts from the bottom. A
// null clip draws unclipped, but an empty one draws nothing; having nothing to draw counts as
// success.
bool RenderDevice::DrawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, const PixelRect* clip) {
    if (vertexCount <= 0 || indexCount <= 0) {
        return true;
    }
    if (clip && clip->Empty()) {
        return true;
    }
    SetClip(clip);
    return Drew(
        SDL_RenderGeometry(m_renderer, texture, vertices, vertexCount, indices, indexCount));
}

bool RenderDevice::Copy(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& destination,
                        SDL_Color tint, const PixelRect& clip) {
    if (clip.Empty()) {
        return true;
    }
    SetClip(&clip);
    // The tint is state of the texture, not of this call, so it is set back to white and opaque
    // afterwards instead of leaking into other uses of the texture.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const int result = SDL_RenderCopy(m_renderer, texture, &source, &destination);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return Drew(result);
}

bool RenderDevice::CopyTurned(SDL_Texture* texture, const SDL_Rect& source,
                              const SDL_FRect& destination, double degrees, SDL_Color tint,
                              const PixelRect& clip) {
    if (clip.Empty()) {
        return true;
    }
    SetClip(&clip);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // Turned triangles sample the nearest texel; a turned copy does the same, so a picture
    // looks alike on either path (and nearest turning is several times faster in software).
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &mode);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // The null centre makes SDL turn about the middle of the destination, which is how QuadCopy
    // describes its turned rectangles.
    const int result = SDL_RenderCopyExF(m_renderer, texture, &source, &destination, degrees,
                                         nullptr, SDL_FLIP_NONE);
    SDL_SetTextureScaleMode(texture, mode);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return Drew(result);
}

// Unlike Fill, this keeps to the clip, mixes translucent colours with what is there, and takes a
// rectangle already in SDL's top-left coordinates.
bool RenderDevice::FillBlended(const SDL_Rect& rect, SDL_Color color, const PixelRect& clip) {
    if (clip.Empty() || color.a == 0) {
        return true;
    }
    SetClip(&clip);
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
    // Opaque needs no blending, and a plain fill is much faster in software.
    if (color.a == 255) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    }
    const int result = SDL_RenderFillRect(m_renderer, &rect);
    if (color.a == 255) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    }
    return Drew(result);
}

bool RenderDevice::Drew(int sdlResult) {
    if (sdlResult != 0) {
        Log::ErrorF("[Render] drawing failed: {}", SDL_GetError());
        return false;
    }
    return true;
}

// Reads from the current target, which may be a texture. The rectangle must lie wholly inside it:
// on a target 100 wide, x 90 with width 20 intersects to width 10 and is refused rather than cut.
bool RenderDevice::ReadPixels(const PixelRect& rect, std::vector<std::uint8_t>& rgbaTopFirst) {
    const PixelRect inside =
        PixelRect::Intersect(rect, PixelRect(0, 0, m_targetWidth, m_targetHeight));
    if (rect.Empty() || inside != rect) {
        Log::ErrorF("[Render] cannot read {}x{} pixels at ({}, {}) from a {}x{} target", rect.width,
                    rect.height, rect.x, rect.y, m_targetWidth, m_targetHeight);
        return false;
    }
    // Four bytes per pixel with no padding between rows; widening first keeps the product from
    // being computed in int.
    rgbaTopFirst.resize(static_cast<std::size_t>(rect.width) * rect.height * 4);
    const SDL_Rect sdl = ToSdlRect(rect);
    if (SDL_RenderReadPixels(m_renderer, &sdl, SDL_PIXELFORMAT_RGBA32, rgbaTopFirst.data(),
                             rect.width * 4) != 0) {
        Log::ErrorF("[Render] reading pixels failed: {}", SDL_GetError());
        return false;
    }
    return true;
}

void RenderDevice::Present() {
    // Going back to the screen first also means that drawing after this call lands there, not in a
    // texture left as the target.
    SetTarget(nullptr);
    SDL_RenderPresent(m_renderer);
}

} // namespace engine
