/*
 * Owns the screen and draws each frame of the running app. A frame first runs the before-render
 * callbacks, then gathers each camera's items into one shared draw list, sorts it and draws it,
 * and finally does the same for the overlay in screen pixels. Items reach SDL either as rectangle
 * copies or as clipped triangles collected into batches. The draw list and the vertex, copy and
 * batch buffers are members reused from item to item, so one camera must finish before another
 * begins. The device is made once, at app start or on first need, and falls back from a window to
 * an off-screen surface.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/App.h"
#include "engine/core/FolderSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TriangleClipper.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

// Initialising this constant performs the registration; the lambda builds a fresh module whenever
// it is called.
[[maybe_unused]] const bool kRegistered =
    EngineModules::Register("render", 100, [] { return std::make_unique<RenderModule>(); });

// Software rasterising of absurd coordinates overflows; nothing that far can be seen anyway.
constexpr float kMaxPixelCoordinate = 1.0e6f;

// The whole value must match, in lower case; an unset variable leaves the choice to the options
// and settings.
bool VideoDriverIsHeadless() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver) {
        return false;
    }
    const std::string_view name(driver);
    return name == "offscreen" || name == "dummy";
}

// Resets to the defaults first and defines the new layers only once every name has been checked,
// so a missing or malformed file leaves the default layers, never half a list.
void LoadSortingLayers(const FolderSource& resources) {
    SortingLayers::ResetToDefault();
    const char* kFile = "sorting_layers.json";
    if (!resources.Exists(kFile)) {
        return;
    }
    const auto bytes = resources.Read(kFile);
    // Parsing with exceptions off yields a discarded value for bad JSON. A failed read is given
    // the same value, so the check below covers both.
    const Json document = bytes ? Json::parse(bytes->begin(), bytes->end(), nullptr, false)
                                : Json(Json::value_t::discarded);
    const auto layers = document.is_object() ? document.find("layers") : document.end();
    if (!document.is_object() || layers == document.end() || !layers->is_array()) {
        Log::ErrorF("[Render] {}:{} must be {{ \"layers\": [names] }}", resources.Label(), kFile);
        return;
    }
    std::vector<std::string> names;
    for (const Json& name : *layers) {
        if (!name.is_string()) {
            Log::ErrorF("[Render] {}:{}: layer names must be strings", resources.Label(), kFile);
            return;
        }
        names.push_back(name.get<std::string>());
    }
    SortingLayers::Define(std::move(names));
}

// Rounds the edges rather than the size, so neighbouring rectangles share an edge without a gap or
// overlap. For example, 0 to 10.5 and 10.5 to 20 become 0 to 11 and 11 to 20; rounding the widths
// separately would give 11 and 10, one pixel too many.
PixelRect ToPixelRect(const Rect& rect) {
    const int x0 = static_cast<int>(std::lround(rect.xMin()));
    const int y0 = static_cast<int>(std::lround(rect.yMin()));
    const int x1 = static_cast<int>(std::lround(rect.xMax()));
    const int y1 = static_cast<int>(std::lround(rect.yMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool IsUsable(float value) {
    return std::isfinite(value);
}

} // namespace

RenderModule::RenderModule() = default;

// Covers a module destroyed without a shutdown call; after a shutdown, closing again does nothing.
RenderModule::~RenderModule() {
    CloseDevice();
}

RenderModule* RenderModule::Current() {
    App* app = App::Current();
    return app ? app->Module<RenderModule>() : nullptr;
}

// Settings win over the app's options. The size and the headless choice must be settled before
// EnsureDevice, which reads both.
void RenderModule::OnAppStart(App& app) {
    (void)kRegistered;
    m_width = Settings::GetInt("render.width", app.Options().width);
    m_height = Settings::GetInt("render.height", app.Options().height);
    // One bad side replaces both, so 0x900 becomes 1280x720 rather than 1280x900.
    if (m_width <= 0 || m_height <= 0 || m_width > RenderDevice::kMaxScreenSize ||
        m_height > RenderDevice::kMaxScreenSize) {
        Log::WarningF("[Render] screen size {}x{} is out of range; using 1280x720", m_width,
                      m_height);
        m_width = 1280;
        m_height = 720;
    }
    m_headless = app.Options().headless || Settings::GetBool("render.headless", false) ||
                 VideoDriverIsHeadless();
    LoadSortingLayers(app.BuiltinResources());
    EnsureDevice();
}

// References, callbacks and the active target are let go while the device still exists; the device
// goes last.
void RenderModule::OnAppShutdown(App&) {
    m_cameras.clear();
    m_renderers.clear();
    m_beforeRender.Clear();
    m_drawSources.Clear();
    m_overlaySources.Clear();
    m_activeTarget.reset();
    CloseDevice();
}

// Tries once only: after a failure m_deviceTried makes later calls return false at once, so a
// machine without a screen does not retry and log every frame.
bool RenderModule::EnsureDevice() {
    if (m_device || m_deviceTried) {
        return m_device != nullptr;
    }
    m_deviceTried = true;
    if (!m_headless && OpenWindow()) {
        return true;
    }
    // Also reached when the window could not be opened, so IsHeadless then reports what is really
    // in use.
    m_headless = true;
    std::string error;
    m_device = RenderDevice::CreateHeadless(m_width, m_height, error);
    if (!m_device) {
        Log::ErrorF("[Render] no screen: {}", error);
        return false;
    }
    return true;
}

// Every false return sends EnsureDevice on to the off-screen surface, so failures here are
// warnings, not errors.
bool RenderModule::OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::WarningF("[Render] no video ({}); drawing off-screen", SDL_GetError());
        return false;
    }
    // Set before the remaining steps, so that CloseDevice balances the SDL start even if one of
    // them fails.
    m_videoStarted = true;
    if (SDL_GetNumVideoDisplays() < 1) {
        Log::Warning("[Render] no display; drawing off-screen");
        return false;
    }
    std::string error;
    // "auto": the GPU when the machine has one, else SDL's software renderer.
    const std::string driver = Settings::Get("render.driver", "auto");
    if (driver != "auto" && driver != "software" && driver != "accelerated") {
        Log::WarningF(
            "[Render] render.driver '{}' is not auto, software or accelerated; using auto", driver);
    }
    // An unknown name behaves as "auto" because it matches neither comparison. With "accelerated"
    // the GPU is not looked for at all; with "auto" and no GPU the result is software.
    const bool software =
        driver == "software" || (driver != "accelerated" && !RenderDevice::HasGpu());
    m_device = RenderDevice::CreateWindowed(Settings::Get("render.title", "Pemlo Trek"), m_width,
                                            m_height, software, error);
    if (!m_device) {
        Log::WarningF("[Render] {}; drawing off-screen", error);
        return false;
    }
    // The output size can differ from the size asked for, and the overlay and captures must use
    // the real one.
    m_width = m_device->Width();
    m_height = m_device->Height();
    return true;
}

// The window and renderer must go before the video subsystem they depend on. Clearing the flag
// makes a repeated call harmless.
void RenderModule::CloseDevice() {
    m_device.reset();
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
    }
}

// Without a device the size is just stored for EnsureDevice to use.
bool RenderModule::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > RenderDevice::kMaxScreenSize ||
        height > RenderDevice::kMaxScreenSize) {
        Log::ErrorF("[Render] screen size {}x{} is out of range", width, height);
        return false;
    }
    if (m_device && !m_device->IsHeadless()) {
        SDL_SetWindowSize(m_device->Window(), width, height);
        // The window may not take exactly the requested size, so the result is read back; true
        // does not promise the exact width and height.
        m_device->RefreshOutputSize();
        m_width = m_device->Width();
        m_height = m_device->Height();
        return true;
    }
    m_width = width;
    m_height = height;
    if (m_device) {
        std::string error;
        auto replacement = RenderDevice::CreateHeadless(width, height, error);
        if (!replacement) {
            Log::ErrorF("[Render] cannot resize the screen: {}", error);
            return false;
        }
        // The old device goes after the new one is current, so textures move over cleanly.
        m_device = std::move(replacement);
    }
    return true;
}

// Removing first keeps a camera from being listed twice. Adding it again moves it to the end,
// which matters for MainCamera and for cameras of equal depth.
void RenderModule::AddCamera(Camera& camera) {
    RemoveCamera(camera);
    m_cameras.emplace_back(&camera);
}

void RenderModule::RemoveCamera(Camera& camera) {
    // References whose camera is gone are swept out along the way.
    std::erase_if(m_cameras,
                  [&camera](const Ref<Camera>& ref) { return !ref || ref.Get() == &camera; });
}

// List order is the order in which renderers submit their items; adding one again moves it to the
// end.
void RenderModule::AddRenderer(Renderer& renderer) {
    RemoveRenderer(renderer);
    m_renderers.emplace_back(&renderer);
}

void RenderModule::RemoveRenderer(Renderer& renderer) {
    std::erase_if(m_renderers,
                  [&renderer](const Ref<Renderer>& ref) { return !ref || ref.Get() == &renderer; });
}

// The first active match in the order of adding wins; depth plays no part.
Camera* RenderModule::MainCamera() const {
    for (const Ref<Camera>& ref : m_cameras) {
        Camera* camera = ref.Get();
        if (camera && camera->IsActiveAndEnabled() &&
            camera->GetGameObject().CompareTag(Camera::kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

// Lower depths come first and so are drawn beneath higher ones. The stable sort keeps the order of
// adding for equal depths. The pointers do not keep their cameras alive.
std::vector<Camera*> RenderModule::CamerasByDepth() const {
    std::vector<Camera*> cameras;
    for (const Ref<Camera>& ref : m_cameras) {
        Camera* camera = ref.Get();
        if (camera && camera->IsActiveAndEnabled()) {
            cameras.push_back(camera);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

int RenderModule::AddBeforeRenderListener(std::function<void()> listener) {
    return m_beforeRender.Add(std::move(listener));
}

void RenderModule::RemoveBeforeRenderListener(int id) {
    m_beforeRender.Remove(id);
}

int RenderModule::AddDrawSource(DrawSource source) {
    return m_drawSources.Add(std::move(source));
}

void RenderModule::RemoveDrawSource(int id) {
    m_drawSources.Remove(id);
}

int RenderModule::AddOverlaySource(OverlaySource source) {
    return m_overlaySources.Add(std::move(source));
}

void RenderModule::RemoveOverlaySource(int id) {
    m_overlaySources.Remove(id);
}

// The callbacks run even when no device can be made. The counters are reset after them, so a
// camera drawn from such a callback is not in the frame's stats.
void RenderModule::Render(App&) {
    m_beforeRender.Invoke("[Render] before-render");
    m_stats = {};
    if (!EnsureDevice()) {
        return;
    }
    if (m_device->RefreshOutputSize()) {
        m_width = m_device->Width();
        m_height = m_device->Height();
    }
    m_device->SetTarget(nullptr);
    // Pixels that no camera covers stay black instead of keeping the last frame.
    m_device->Clear(Color::Black());
    for (Camera* camera : CamerasByDepth()) {
        RenderCamera(*camera);
    }
    // The cameras used the same list, so their items must go before the overlay adds its own.
    m_list.Clear();
    m_overlaySources.Invoke("[Render] overlay", m_list);
    if (!m_list.Empty()) {
        m_device->SetTarget(nullptr);
        m_list.Sort();
        // Overlay positions are already screen pixels, hence the identity matrix; the clip area is
        // the whole screen.
        DrawItems(m_list, Matrix4x4::Identity(), {0, 0, m_width, m_height}, nullptr);
    }
}

void RenderModule::Present(App&) {
    if (m_device) {
        m_device->Present();
    }
}

void RenderModule::RenderCamera(Camera& camera) {
    if (!EnsureDevice()) {
        return;
    }
    // A camera started from a renderer's Submit or a draw source would clear m_list while the
    // outer camera is still filling it.
    if (m_drawingCamera) {
        Log::Error("[Render] a camera cannot render while another one is drawing");
        return;
    }
    // Held until the end, so the target survives even if a callback gives the camera another one.
    const std::shared_ptr<RenderTexture> target = camera.TargetTexture();
    SDL_Texture* sdlTarget = nullptr;
    if (target) {
        sdlTarget = target->GpuTexture(*m_device);
        if (!sdlTarget) {
            return;
        }
    }
    // Restored at the end, so a caller drawing onto a texture carries on there.
    SDL_Texture* previous = m_device->Target();
    if (!m_device->SetTarget(sdlTarget)) {
        return;
    }
    m_drawingCamera = true;
    // The part of the camera's rectangle outside the target is cut off: on an 800-wide target, x
    // 600 with width 400 leaves a width of 200.
    const PixelRect area = PixelRect::Intersect(
        ToPixelRect(camera.PixelRect()), {0, 0, m_device->TargetWidth(), m_device->TargetHeight()});
    // With other clear flags the existing pixels stay, so a camera can draw over an earlier one.
    if (camera.ClearFlags() == CameraClearFlags::SolidColor) {
        Color background = camera.BackgroundColor();
        // The screen is kept opaque; a render texture keeps the camera's alpha for later blending.
        if (!target) {
            background.a = 1.0f;
        }
        m_device->Fill(area, background);
    }
    m_list.Clear();
    for (const Ref<Renderer>& ref : m_renderers) {
        Renderer* renderer = ref.Get();
        // The clip planes are tested against the transform's position alone, so a renderer is
        // submitted whole or not at all.
        if (!renderer || !renderer->IsActiveAndEnabled() ||
            !camera.SeesLayer(renderer->GetGameObject().Layer()) ||
            !camera.IsWithinClipPlanes(camera.ViewDistance(renderer->GetTransform().Position()))) {
            continue;
        }
        renderer->Submit(camera, m_list);
    }
    // Added before the sort, so these items take their place among the renderers' items rather
    // than simply on top.
    m_drawSources.Invoke("[Render] draw source", static_cast<const Camera&>(camera), m_list);
    m_list.Sort();
    DrawItems(m_list, camera.WorldToPixelMatrix(), area, target.get());
    ++m_stats.cameras;
    m_drawingCamera = false;
    m_device->SetTarget(previous);
}

// Keeps the list's order and joins only consecutive triangle items with the same texture and clip.
// Textures A, A, B, A therefore take three batches, not two, since moving the last A forward could
// change what covers what.
void RenderModule::DrawItems(const DrawList& list, const Matrix4x4& toPixels, const PixelRect& area,
                             const Texture* target) {
    const auto vertices = list.Vertices();
    const auto indices = list.Indices();
    const float targetHeight = static_cast<float>(m_device->TargetHeight());
    m_batchTexture = nullptr;
    m_batchVertices.clear();
    m_batchIndices.clear();
    for (const DrawItem& item : list.Items()) {
        // A target cannot be drawn into itself.
        if (target && item.texture.get() == target) {
            continue;
        }
        SDL_Texture* texture =
            item.texture ? item.texture->GpuTexture(*m_device) : m_device->WhiteTexture();
        if (!texture) {
            continue;
        }
        // An item's own clip can only narrow the camera's area, never reach beyond it.
        const PixelRect clip = item.clip ? PixelRect::Intersect(*item.clip, area) : area;
        if (clip.Empty() || !ToSdlVertices(item, vertices, toPixels, targetHeight)) {
            continue;
        }
        const auto itemIndices = indices.subspan(item.firstIndex, item.indexCount);
        ++m_stats.items;
        // Must follow ToSdlVertices, which fills the m_itemVertices that both drawing paths read.
        if (TryCopyQuads(texture, item.texture.get(), itemIndices, clip)) {
            continue;
        }
        // Pending triangles are drawn with their old texture and clip before these are replaced
        // below.
        if (!m_batchIndices.empty() && (texture != m_batchTexture || clip != m_batchClip)) {
            Flush(m_batchTexture, m_batchClip);
        }
        m_batchTexture = texture;
        m_batchClip = clip;
        // The clip counts from the bottom, SDL from the top: on a target 600 high, a clip from y
        // 100 to 150 has its top at 450.
        const SDL_FRect bounds{static_cast<float>(clip.x),
                               targetHeight - static_cast<float>(clip.YMax()),
                               static_cast<float>(clip.width), static_cast<float>(clip.height)};
        const int width = item.texture ? item.texture->Width() : 1;
        const int height = item.texture ? item.texture->Height() : 1;
        AppendClipped(itemIndices, bounds, TriangleClipper::MaxArea(width, height));
    }
    if (!m_batchIndices.empty()) {
        Flush(m_batchTexture, m_batchClip);
    }
}

// Vertices are stored from zero for each item, so the item's indices count from its own first
// vertex, not from the start of the list.
bool RenderModule::ToSdlVertices(const DrawItem& item, std::span<const DrawVertex> vertices,
                                 const Matrix4x4& toPixels, float targetHeight) {
    m_itemVertices.clear();
    for (std::uint32_t i = 0; i < item.vertexCount; ++i) {
        const DrawVertex& v = vertices[item.firstVertex + i];
        const Vector3 p = toPixels.MultiplyPoint3x4(v.position);
        // Checked before clamping, because a NaN would pass through std::clamp. One bad vertex
        // drops the whole item.
        if (!IsUsable(p.x) || !IsUsable(p.y) || !IsUsable(v.uv.x) || !IsUsable(v.uv.y)) {
            return false;
        }
        SDL_Vertex out;
        out.position.x = std::clamp(p.x, -kMaxPixelCoordinate, kMaxPixelCoordinate);
        out.position.y = std::clamp(targetHeight - p.y, -kMaxPixelCoordinate, kMaxPixelCoordinate);
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        // GPU copies run top row first; texture coordinates count from the bottom.
        out.tex_coord.x = std::clamp(v.uv.x, 0.0f, 1.0f);
        // Clamping means that coordinates outside 0 to 1 do not tile the texture. A height of 0.25
        // from the bottom becomes 0.75 from the top.
        out.tex_coord.y = 1.0f - std::clamp(v.uv.y, 0.0f, 1.0f);
        m_itemVertices.push_back(out);
    }
    return true;
}

// Works in two passes: every group of six indices is matched before anything is drawn, so the
// caller can still send the whole item down the triangle path after false. Twelve indices with a
// bad second quad draw nothing here.
bool RenderModule::TryCopyQuads(SDL_Texture* texture, const Texture* source,
                                std::span<const std::uint32_t> indices, const PixelRect& clip) {
    if (indices.empty() || indices.size() % 6 != 0) {
        return false;
    }
    const int textureWidth = source ? source->Width() : 1;
    const int textureHeight = source ? source->Height() : 1;
    // Far larger quads go through the exact clipping of the triangle path.
    const float limit =
        3.0f * static_cast<float>(std::max(m_device->TargetWidth(), m_device->TargetHeight()));
    m_copies.clear();
    for (std::size_t first = 0; first < indices.size(); first += 6) {
        const std::optional<QuadCopy> copy = QuadCopy::Match(
            m_itemVertices, indices.subspan(first).first<6>(), textureWidth, textureHeight);
        if (!copy) {
            return false;
        }
        const SDL_FRect& d = copy->destination;
        // A turned rectangle can stick out of its unturned bounds, by no more than half its
        // diagonal. At 30 by 40 the diagonal is 50 and the reach 25.
        const float reach = copy->upright ? 0.0f : 0.5f * std::hypot(d.w, d.h);
        if (d.x - reach < -limit || d.y - reach < -limit || d.x + d.w + reach > limit ||
            d.y + d.h + reach > limit) {
            return false;
        }
        m_copies.push_back(*copy);
    }
    // Earlier triangles are still waiting in the batch; without this flush they would land on top
    // of these copies.
    if (!m_batchIndices.empty()) {
        Flush(m_batchTexture, m_batchClip);
    }
    for (const QuadCopy& copy : m_copies) {
        ++m_stats.batches;
        if (!copy.upright) {
            m_device->CopyTurned(texture, copy.source, copy.destination, copy.angle, copy.color,
                                 clip);
            continue;
        }
        // The pixels whose centres lie inside, as the triangle path fills them.
        const SDL_FRect& d = copy.destination;
        // From 10.4 to 12.6 the edges round to 10 and 13, filling pixels 10, 11 and 12, whose
        // centres are 10.5, 11.5 and 12.5.
        const int x0 = static_cast<int>(std::lround(d.x));
        const int y0 = static_cast<int>(std::lround(d.y));
        const int x1 = static_cast<int>(std::lround(d.x + d.w));
        const int y1 = static_cast<int>(std::lround(d.y + d.h));
        // A sliver may contain no pixel centre: 10.6 to 11.4 rounds to 11 on both sides. It draws
        // nothing but was already counted as a batch.
        if (x1 <= x0 || y1 <= y0) {
            continue;
        }
        const SDL_Rect destination{x0, y0, x1 - x0, y1 - y0};
        if (source) {
            m_device->Copy(texture, copy.source, destination, copy.color, clip);
        } else {
            m_device->FillBlended(destination, copy.color, clip);
        }
    }
    return true;
}

// Clips to the bounds in geometry and then splits by maxArea, appending to the current batch.
// Indices left over after the last full triangle are ignored.
void RenderModule::AppendClipped(std::span<const std::uint32_t> indices, const SDL_FRect& bounds,
                                 float maxArea) {
    SDL_Vertex corners[TriangleClipper::kMaxCorners];
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const SDL_Vertex triangle[3] = {m_itemVertices[indices[t]], m_itemVertices[indices[t + 1]],
                                        m_itemVertices[indices[t + 2]]};
        if (TriangleClipper::Inside(triangle[0], bounds) &&
            TriangleClipper::Inside(triangle[1], bounds) &&
            TriangleClipper::Inside(triangle[2], bounds)) {
            TriangleClipper::AppendSplit(triangle[0], triangle[1], triangle[2], maxArea,
                                         m_batchVertices, m_batchIndices);
            continue;
        }
        const int count = TriangleClipper::Clip(triangle, bounds, corners);
        // The clipped polygon is cut into a fan around corner 0: five corners give 0-1-2, 0-2-3
        // and 0-3-4. Fewer than three corners add nothing.
        for (int i = 1; i + 1 < count; ++i) {
            TriangleClipper::AppendSplit(corners[0], corners[i], corners[i + 1], maxArea,
                                         m_batchVertices, m_batchIndices);
        }
    }
}

// Vertices and indices are emptied together, since the indices point into the vertices. The
// batch's texture and clip stay as they were, so DrawItems sets them before adding more.
void RenderModule::Flush(SDL_Texture* texture, const PixelRect& clip) {
    m_device->DrawGeometry(texture, m_batchVertices.data(),
                           static_cast<int>(m_batchVertices.size()), m_batchIndices.data(),
                           static_cast<int>(m_batchIndices.size()), &clip);
    ++m_stats.batches;
    m_batchVertices.clear();
    m_batchIndices.clear();
}

// The null passed on selects the screen rather than a render texture, whatever target is current.
bool RenderModule::ReadScreenPixels(const PixelRect& source, Texture2D& into, int destX,
                                    int destY) {
    if (!EnsureDevice()) {
        Log::Error("[Render] ReadPixels: there is no screen");
        return false;
    }
    return into.CopyFromTarget(*m_device, nullptr, source, destX, destY);
}

// SDL does not preserve a window's back buffer across a present, so capture after Render and
// before Present.
std::shared_ptr<Texture2D> RenderModule::CaptureScreen() {
    if (!EnsureDevice()) {
        return nullptr;
    }
    auto texture = Texture2D::Create(m_width, m_height, "Screen");
    if (!texture || !ReadScreenPixels({0, 0, m_width, m_height}, *texture, 0, 0)) {
        return nullptr;
    }
    return texture;
}

// Shares ownership until replaced or until shutdown. Cameras do not read it; they draw onto their
// own target texture.
void RenderModule::SetActiveRenderTexture(std::shared_ptr<RenderTexture> target) {
    m_activeTarget = std::move(target);
}

} // namespace engine
