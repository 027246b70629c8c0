/*
 * Runs the UI through two entry points: the input step and the callbacks registered with the
 * render module. The input step lays out the root canvases and then feeds touches and hover to the
 * pointer processor, so ray-casts meet current rectangles. Before rendering the layout runs again,
 * and the draw callbacks then turn each visible graphic into world-space triangles with a sort key
 * and an optional pixel clip. Canvases, raycasters and event systems sit in lists of Ref that can
 * go null, so readers test each entry before using it.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputModule.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasContents.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Initialised for the side effect of Register, which gets the factory that makes the module; the
// stored bool carries no further meaning.
const bool kRegistered =
    EngineModules::Register("ui", 15, [] { return std::make_unique<UiModule>(); });

// Adding an item twice leaves it at its first position, which matters because list order decides
// the current event system and the order canvases are walked. Dead references are swept out on the
// same pass, so the lists do not grow with destroyed objects.
template <typename T>
void AddUnique(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [](const Ref<T>& ref) { return !ref; });
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.emplace_back(&item);
    }
}

// Removing an item that is not in the list is harmless; null references are dropped along the way.
template <typename T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&item](const Ref<T>& ref) { return !ref || ref.Get() == &item; });
}

// Every rectangle takes in what code moved since the last frame, parents first, so drawing and
// ray-casting see one consistent layout.
void SyncRects(GameObject& object) {
    // The getter is called for its side effect on the rectangle and its result is thrown away. A
    // plain transform is skipped, but its children are still visited.
    if (const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform())) {
        (void)rect->AnchoredPosition();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SyncRects(*object.Child(i));
    }
}

// Rounds outward so that partly covered pixels stay inside: x from 10.2 to 20.1 becomes start 10
// and width 11. An inverted rectangle gets size 0, and one with an infinite or NaN edge gives no
// result.
std::optional<PixelRect> ToPixels(const Rect& rect) {
    const float x0 = std::floor(rect.xMin());
    const float y0 = std::floor(rect.yMin());
    const float x1 = std::ceil(rect.xMax());
    const float y1 = std::ceil(rect.yMax());
    // Casting a float outside the range of int is undefined, so edges are limited first. The
    // widest difference is then 20 million, which still fits in an int.
    constexpr float kLimit = 1e7f;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
        return std::nullopt;
    }
    const auto clampi = [](float v) { return static_cast<int>(Mathf::Clamp(v, -kLimit, kLimit)); };
    return PixelRect(clampi(x0), clampi(y0), std::max(0, clampi(x1) - clampi(x0)),
                     std::max(0, clampi(y1) - clampi(y0)));
}

} // namespace

UiModule::UiModule() = default;
UiModule::~UiModule() = default;

UiModule* UiModule::Current() {
    App* app = App::Current();
    return app ? app->Module<UiModule>() : nullptr;
}

void UiModule::OnAppStart(App& app) {
    (void)kRegistered;
    // Without a render module nothing is registered, but PollInput still does layout and pointer
    // events.
    RenderModule* render = app.Module<RenderModule>();
    if (!render) {
        return;
    }
    m_beforeRenderId = render->AddBeforeRenderListener([this] { UpdateCanvases(); });
    m_overlayId = render->AddOverlaySource([this](DrawList& list) { DrawOverlay(list); });
    m_drawSourceId = render->AddDrawSource(
        [this](const Camera& camera, DrawList& list) { DrawForCamera(camera, list); });
}

void UiModule::PollInput(App&) {
    // Layout has to come first, or the ray-casts behind the pointer events would test last frame's
    // rectangles.
    UpdateCanvases();
    SendPointerEvents();
}

void UiModule::OnAppShutdown(App& app) {
    // The registered callbacks capture this module, so they are taken out before its state is
    // cleared.
    if (RenderModule* render = app.Module<RenderModule>()) {
        render->RemoveBeforeRenderListener(m_beforeRenderId);
        render->RemoveOverlaySource(m_overlayId);
        render->RemoveDrawSource(m_drawSourceId);
    }
    m_canvases.clear();
    m_raycasters.clear();
    m_eventSystems.clear();
    m_pointers = PointerProcessor();
    m_defaultFont.reset();
}

void UiModule::AddCanvas(Canvas& canvas) {
    AddUnique(m_canvases, canvas);
}

void UiModule::RemoveCanvas(Canvas& canvas) {
    RemoveItem(m_canvases, canvas);
}

void UiModule::AddRaycaster(BaseRaycaster& raycaster) {
    AddUnique(m_raycasters, raycaster);
}

void UiModule::RemoveRaycaster(BaseRaycaster& raycaster) {
    RemoveItem(m_raycasters, raycaster);
}

void UiModule::AddEventSystem(EventSystem& system) {
    AddUnique(m_eventSystems, system);
}

void UiModule::RemoveEventSystem(EventSystem& system) {
    RemoveItem(m_eventSystems, system);
}

// Returns a fresh list, so canvases that are added or removed while a caller walks it do not
// disturb the iteration over m_canvases.
std::vector<Canvas*> UiModule::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : m_canvases) {
        Canvas* canvas = ref.Get();
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    return roots;
}

std::vector<BaseRaycaster*> UiModule::Raycasters() const {
    std::vector<BaseRaycaster*> result;
    for (const Ref<BaseRaycaster>& ref : m_raycasters) {
        if (BaseRaycaster* raycaster = ref.Get(); raycaster && raycaster->IsActiveAndEnabled()) {
            result.push_back(raycaster);
        }
    }
    return result;
}

// The earliest added system that is active and enabled wins; disabling it hands over to the next
// one in the list.
EventSystem* UiModule::CurrentEventSystem() const {
    for (const Ref<EventSystem>& ref : m_eventSystems) {
        if (EventSystem* system = ref.Get(); system && system->IsActiveAndEnabled()) {
            return system;
        }
    }
    return nullptr;
}

void UiModule::UpdateCanvases() {
    for (Canvas* canvas : RootCanvases()) {
        Ref<Canvas> alive(canvas);
        canvas->UpdatePlacement();
        // Placing a canvas can end its life, so the reference is tested again before its game
        // object is touched.
        if (!alive) {
            continue;
        }
        // Rectangles take in outside moves before the layout controllers run, so that the rebuild
        // starts from current values.
        SyncRects(canvas->GetGameObject());
        LayoutRebuilder::Rebuild(canvas->GetGameObject());
    }
}

void UiModule::SendPointerEvents() {
    EventSystem* system = CurrentEventSystem();
    // Having no event system differs from having only disabled ones. With none, pointers work with
    // the default drag threshold; with some but none enabled, the pointers are released and no
    // events are processed this frame.
    const bool anySystem = std::any_of(m_eventSystems.begin(), m_eventSystems.end(),
                                       [](const Ref<EventSystem>& ref) { return bool(ref); });
    if (anySystem && !system) {
        m_pointers.ReleaseAll();
        return;
    }
    PointerProcessor::Options options;
    options.dragThreshold =
        system ? system->PixelDragThreshold() : EventSystem::kDefaultDragThreshold;
    // Gives the reference below something to bind to when there is no input module; static, so it
    // outlives the statement.
    static const std::vector<Touch> kNoTouches;
    const InputModule* input = InputModule::Current();
    const std::vector<Touch>& touches = input ? input->Touches() : kNoTouches;
    const RenderModule* render = RenderModule::Current();
    const bool windowed = render && !render->IsHeadless();
    // Hover needs a real window and, if there is an event system, its consent. Otherwise
    // options.hover keeps its initial value.
    if (input && windowed && (!system || system->MouseHover())) {
        options.hover = input->MousePosition();
    }
    m_pointers.Process(touches, options,
                       [](Vector2 point) { return EventSystem::RaycastTop(point); });
}

void UiModule::DrawOverlay(DrawList& list) {
    for (Canvas* canvas : RootCanvases()) {
        if (canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay) {
            DrawCanvas(*canvas, nullptr, list);
        }
    }
}

void UiModule::DrawForCamera(const Camera& camera, DrawList& list) {
    for (Canvas* canvas : RootCanvases()) {
        switch (canvas->EffectiveRenderMode()) {
        case RenderMode::ScreenSpaceOverlay:
            break;
        case RenderMode::ScreenSpaceCamera:
            // Compared by address, so the canvas appears in its own camera and is not repeated in
            // others.
            if (canvas->EventCamera() == &camera) {
                DrawCanvas(*canvas, &camera, list);
            }
            break;
        case RenderMode::WorldSpace:
            // The test uses the layer and position of the canvas as a whole: if its origin lies
            // outside the clip planes, none of its graphics are drawn, even those that reach into
            // view.
            if (camera.SeesLayer(canvas->GetGameObject().Layer()) &&
                camera.IsWithinClipPlanes(camera.ViewDistance(canvas->GetTransform().Position()))) {
                DrawCanvas(*canvas, &camera, list);
            }
            break;
        }
    }
}

// Turns the collected entries of one root canvas into draw calls, in the order Entries() gives
// them. A null camera means an overlay, which affects both the clip bounds and the sort key.
void UiModule::DrawCanvas(const Canvas& root, const Camera* camera, DrawList& list) {
    CanvasContents contents;
    contents.Collect(root);
    UiMesh mesh;
    std::vector<DrawVertex> vertices;
    for (const CanvasEntry& entry : contents.Entries()) {
        if (!entry.visible) {
            continue;
        }
        Graphic& graphic = *entry.graphic;
        const Color color = graphic.DrawColor(entry.alpha);
        // Fully transparent graphics are dropped before their mesh is built, which saves the work
        // of PopulateMesh.
        if (color.a <= 0.0f) {
            continue;
        }
        // The mesh and the vertex list are shared by all entries of this canvas, so both must be
        // emptied before each use.
        mesh.Clear();
        graphic.PopulateMesh(mesh);
        if (mesh.Empty()) {
            continue;
        }
        std::optional<PixelRect> clip;
        // A negative clip index means unclipped. Otherwise missing, non-finite or empty bounds
        // hide the graphic; falling through with no clip would draw it in full.
        if (entry.clip >= 0) {
            const std::optional<Rect> bounds = contents.ClipBounds(entry.clip, camera);
            clip = bounds ? ToPixels(*bounds) : std::nullopt;
            if (!clip || clip->Empty()) {
                continue;
            }
        }
        const Canvas& sorting = *entry.sortingCanvas;
        const int layer = sorting.SortingLayerValue();
        // Layer and order come from the entry's sorting canvas, not from the root. Overlays have
        // no camera to measure from, so their last sort value is fixed at 0.
        const SortKey key = camera ? Renderer::MakeSortKey(*camera, sorting.GetTransform(), layer,
                                                           sorting.SortingOrder())
                                   : SortKey(SortLevel{layer, sorting.SortingOrder(), 0.0f});
        const Matrix4x4& toWorld = graphic.GetTransform().LocalToWorldMatrix();
        vertices.clear();
        for (const UiVertex& v : mesh.Vertices()) {
            // With an element alpha of 0.5, an ownColor vertex of alpha 0.5 keeps its red, green
            // and blue and ends at alpha 0.25. Without ownColor, all channels are multiplied, so a
            // white vertex takes the element's colour unchanged.
            Color c = v.ownColor ? v.color.WithAlpha(v.color.a * color.a) : v.color * color;
            DrawVertex out;
            out.position = toWorld.MultiplyPoint3x4(Vector3(v.position.x, v.position.y, 0.0f));
            out.color = Color32::FromColor(c);
            out.uv = v.uv;
            vertices.push_back(out);
        }
        list.AddTriangles(key, graphic.MainTexture(), vertices, mesh.Indices(),
                          clip ? &*clip : nullptr);
    }
}

std::shared_ptr<Font> UiModule::DefaultFont() {
    // The flag is set before loading, so a font that cannot be read is tried once and not again on
    // each call.
    if (!m_defaultFontTried) {
        m_defaultFontTried = true;
        m_defaultFont = Font::LoadBuiltin(Font::kDefaultFontFile);
    }
    return m_defaultFont;
}

} // namespace engine
