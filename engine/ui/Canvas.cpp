/*
 * Works out which canvas governs a nested one and fits root screen-space canvases to the screen or
 * camera view. Render mode, camera and scale come from the outermost enabled canvas, found by
 * walking up the parents on each call, so reparenting leaves no stale root. UpdatePlacement stores
 * the scale factor that ScaleFactor later reads, so that value is as recent as the root's last
 * placement. Enabling and disabling registers the canvas with the current UiModule and takes it
 * out again.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiModule.h"

namespace engine {

ENGINE_REGISTER(Canvas)

namespace {

Canvas* EnabledCanvasOn(const GameObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->Enabled() ? canvas : nullptr;
}

bool SameRotation(const Quaternion& a, const Quaternion& b) {
    // Exact comparison: a quaternion and its negation describe the same rotation but count as
    // different here.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Placement runs every frame; unchanged values must not mark the tree as moved. A root canvas
// under plain parents is placed in world space.
void Place(Transform& transform, const Vector3& position, const Quaternion& rotation,
           const Vector3& scale) {
    const Transform* parent = transform.Parent();
    // Without a parent, local and world values are the same, so they can be compared and set
    // directly.
    if (!parent) {
        if (transform.LocalPosition() != position) {
            transform.SetLocalPosition(position);
        }
        if (!SameRotation(transform.LocalRotation(), rotation)) {
            transform.SetLocalRotation(rotation);
        }
        if (transform.LocalScale() != scale) {
            transform.SetLocalScale(scale);
        }
        return;
    }
    const Vector3 parentScale = parent->LossyScale();
    // Cancels the parent's scale: a wanted 2 under a parent scale of 4 becomes a local 0.5. An
    // axis with zero parent scale keeps the wanted value, avoiding a division by zero.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    const Vector3 local(divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                        divide(scale.z, parentScale.z));
    if (transform.LocalScale() != local) {
        transform.SetLocalScale(local);
    }
    if (!SameRotation(transform.Rotation().Normalized(), rotation)) {
        transform.SetRotation(rotation);
    }
    // Ignores offsets up to 0.001 units (1e-6 squared), since a position computed through the
    // parents can come back slightly off and would otherwise be set again each frame.
    if ((transform.Position() - position).SqrMagnitude() > 1e-6f) {
        transform.SetPosition(position);
    }
}

} // namespace

int Canvas::SortingLayerValue() const {
    return SortingLayers::ValueOf(m_sortingLayerName);
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so this canvas's own enabled state plays no part in the answer.
    for (const GameObject* object = GetGameObject().Parent(); object; object = object->Parent()) {
        if (EnabledCanvasOn(*object)) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* object = GetGameObject().Parent(); object; object = object->Parent()) {
        if (Canvas* canvas = EnabledCanvasOn(*object)) {
            // Keeps overwriting rather than stopping, so the last match, the outermost, wins. With
            // no enabled canvas above, the result is this canvas.
            root = canvas;
        }
    }
    return root;
}

const Canvas& Canvas::SortingCanvas() const {
    if (m_overrideSorting) {
        return *this;
    }
    for (const GameObject* object = GetGameObject().Parent(); object; object = object->Parent()) {
        // Plain nested canvases are passed over: with root A, then B, then C, C sorts with A, or
        // with B once B overrides sorting.
        if (const Canvas* canvas = EnabledCanvasOn(*object);
            canvas && (canvas->m_overrideSorting || canvas->IsRootCanvas())) {
            return *canvas;
        }
    }
    return *this;
}

RenderMode Canvas::EffectiveRenderMode() const {
    const Canvas& root = *RootCanvas();
    // UpdatePlacement relies on this fallback: camera mode is reported only when the root has a
    // camera to dereference.
    if (root.m_renderMode == RenderMode::ScreenSpaceCamera && !root.m_worldCamera) {
        return RenderMode::ScreenSpaceOverlay;
    }
    return root.m_renderMode;
}

Camera* Canvas::EventCamera() const {
    const Canvas& root = *RootCanvas();
    switch (EffectiveRenderMode()) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root.m_worldCamera.Get();
    case RenderMode::WorldSpace:
        return root.m_worldCamera ? root.m_worldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

float Canvas::ScaleFactor() const {
    return RootCanvas()->m_scaleFactor;
}

RectTransform* Canvas::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void Canvas::UpdatePlacement() {
    RectTransform* rect = GetRectTransform();
    // Nested canvases keep their own layout, and a plain Transform has no rectangle to size.
    if (!rect || !IsRootCanvas()) {
        return;
    }
    const RenderMode mode = EffectiveRenderMode();
    if (mode == RenderMode::WorldSpace) {
        m_scaleFactor = 1.0f;
        return;
    }
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (mode == RenderMode::ScreenSpaceOverlay) {
        const Vector2 screen(static_cast<float>(Screen::Width()),
                             static_cast<float>(Screen::Height()));
        m_scaleFactor = scaler ? scaler->ComputeScaleFactor(screen) : 1.0f;
        // A 1920x1080 screen at factor 2 gets a 960x540 rectangle centred on (960, 540), which
        // Place scales by 2 to cover the screen again.
        rect->SetLayout({0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, screen * 0.5f,
                        screen / m_scaleFactor);
        Place(*rect, {screen.x * 0.5f, screen.y * 0.5f, 0.0f}, Quaternion::Identity(),
              {m_scaleFactor, m_scaleFactor, 1.0f});
        return;
    }
    // Not null here: this canvas is its own root, and EffectiveRenderMode has already turned a
    // missing camera into overlay mode.
    const Camera& camera = *m_worldCamera;
    const Rect pixels = camera.PixelRect();
    const Vector2 view(pixels.width, pixels.height);
    m_scaleFactor = scaler ? scaler->ComputeScaleFactor(view) : 1.0f;
    const float pixelsPerUnit = camera.PixelsPerUnit();
    const float unitsPerPixel = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 1.0f;
    const Transform& eye = camera.GetTransform();
    const Vector3 centre = eye.Position() + eye.Forward() * m_planeDistance;
    rect->SetLayout({0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {centre.x, centre.y},
                    view / m_scaleFactor);
    // World size of one canvas unit: at factor 2 and 100 pixels per unit it is 0.02, so an
    // 800-pixel view becomes 400 canvas units spanning 8 world units.
    const float scale = m_scaleFactor * unitsPerPixel;
    Place(*rect, centre, eye.Rotation().Normalized(), {scale, scale, scale});
}

void Canvas::OnEnabled() {
    Component::OnEnabled();
    if (UiModule* module = UiModule::Current()) {
        module->AddCanvas(*this);
    }
}

void Canvas::OnDisabled() {
    Component::OnDisabled();
    if (UiModule* module = UiModule::Current()) {
        module->RemoveCanvas(*this);
    }
}

} // namespace engine
