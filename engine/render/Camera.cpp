/*
 * Maps between world, target pixels and viewport fractions for an orthographic view, and keeps the
 * camera's layer mask and registration. PixelRect turns the viewport into target pixels,
 * PixelsPerUnit derives the zoom from that height, and the point conversions build on these two.
 * Sizes come from the target texture, or else from the current RenderModule, which also does the
 * drawing and learns of the camera through OnEnabled and OnDisabled. The conversions cache
 * nothing, so a changed transform, viewport or target counts from the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(Camera)

namespace {

constexpr float kMinOrthographicSize = 1e-4f;

} // namespace

Camera* Camera::Main() {
    RenderModule* module = RenderModule::Current();
    return module ? module->MainCamera() : nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    RenderModule* module = RenderModule::Current();
    return module ? module->CamerasByDepth() : std::vector<Camera*>{};
}

void Camera::SetOrthographicSize(float size) {
    m_orthographicSize = size;
}

void Camera::SetCullingMask(LayerMask mask) {
    m_cullingMask = mask;
    // The bits are a listed field and the mask is not: OnCreated rebuilds it from them. Names take
    // precedence there, so old ones must go or they would undo this mask.
    m_cullingMaskBits = static_cast<int>(mask.value);
    m_cullingLayers.clear();
}

void Camera::SetCullingLayers(const std::vector<std::string>& layerNames) {
    std::uint32_t bits = 0;
    for (const std::string& name : layerNames) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0 || layer >= Layers::kCount) {
            Log::WarningF("[Render] camera '{}': unknown layer '{}' in its culling mask",
                          GameObjectPtr() ? GetGameObject().Name() : Name(), name);
            continue;
        }
        // Layers 3 and 5 give bits 8 + 32 = 40; an empty or wholly unknown list gives 0, which is
        // no layer.
        bits |= 1u << layer;
    }
    m_cullingMask = LayerMask{bits};
    m_cullingMaskBits = static_cast<int>(bits);
    m_cullingLayers = layerNames;
}

int Camera::TargetWidth() const {
    if (m_targetTexture) {
        return m_targetTexture->Width();
    }
    RenderModule* module = RenderModule::Current();
    return module ? module->ScreenWidth() : 0;
}

int Camera::TargetHeight() const {
    if (m_targetTexture) {
        return m_targetTexture->Height();
    }
    RenderModule* module = RenderModule::Current();
    return module ? module->ScreenHeight() : 0;
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(TargetWidth());
    const float h = static_cast<float>(TargetHeight());
    // Both corners are clamped to the target, so a viewport at x 0.5 with width 1 covers pixels
    // 400 to 800 of 800. The max below turns a negative extent into an empty rectangle.
    const float x0 = std::clamp(m_viewportRect.xMin(), 0.0f, 1.0f);
    const float y0 = std::clamp(m_viewportRect.yMin(), 0.0f, 1.0f);
    const float x1 = std::clamp(m_viewportRect.xMax(), 0.0f, 1.0f);
    const float y1 = std::clamp(m_viewportRect.yMax(), 0.0f, 1.0f);
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

int Camera::PixelWidth() const {
    return static_cast<int>(PixelRect().width + 0.5f);
}

int Camera::PixelHeight() const {
    return static_cast<int>(PixelRect().height + 0.5f);
}

float Camera::Aspect() const {
    const Rect rect = PixelRect();
    return rect.height > 0.0f ? rect.width / rect.height : 1.0f;
}

float Camera::PixelsPerUnit() const {
    // The floor keeps a zero size from dividing by zero and a negative one from mirroring the
    // view. A rectangle 600 pixels high at size 5 gives 600 / 10 = 60.
    const float size = std::max(m_orthographicSize, kMinOrthographicSize);
    return PixelRect().height / (2.0f * size);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // The product acts right to left: shift to the camera, then undo its rotation. Scale is left
    // out, so scaling the object does not zoom.
    return Matrix4x4::Rotate(Quaternion::Inverse(transform.Rotation())) *
           Matrix4x4::Translate(-transform.Position());
}

float Camera::ViewDistance(const Vector3& world) const {
    const Transform& transform = GetTransform();
    return Vector3::Dot(world - transform.Position(), transform.Forward());
}

Matrix4x4 Camera::WorldToPixelMatrix() const {
    const Rect rect = PixelRect();
    const float k = PixelsPerUnit();
    const Vector2 center = rect.Center();
    // z keeps scale 1 so that it stays a distance in world units. On a full 800 by 600 target at
    // size 5, a point 1 right and 2 up from the camera lands at (460, 420).
    return Matrix4x4::Translate(Vector3(center.x, center.y, 0.0f)) *
           Matrix4x4::Scale(Vector3(k, k, 1.0f)) * WorldToCameraMatrix();
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return WorldToPixelMatrix().MultiplyPoint3x4(world);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Rect rect = PixelRect();
    const float k = PixelsPerUnit();
    const Vector2 center = rect.Center();
    // Undoes WorldToPixelMatrix: (460, 420) there goes back to 1 right and 2 up. With an empty
    // rectangle k is 0, and the point falls on the view axis.
    const Vector3 local(k > 0.0f ? (screen.x - center.x) / k : 0.0f,
                        k > 0.0f ? (screen.y - center.y) / k : 0.0f, screen.z);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect rect = PixelRect();
    return {rect.width > 0.0f ? (screen.x - rect.x) / rect.width : 0.0f,
            rect.height > 0.0f ? (screen.y - rect.y) / rect.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect rect = PixelRect();
    return {rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height, viewport.z};
}

void Camera::Render() {
    if (RenderModule* module = RenderModule::Current()) {
        module->RenderCamera(*this);
    } else {
        Log::Warning("[Render] Camera::Render without a running app does nothing");
    }
}

void Camera::OnCreated() {
    Component::OnCreated();
    if (!m_cullingLayers.empty()) {
        // A copy, because the setter assigns to the very member its argument would refer to.
        const std::vector<std::string> names = m_cullingLayers;
        SetCullingLayers(names);
    } else {
        m_cullingMask = LayerMask{static_cast<std::uint32_t>(m_cullingMaskBits)};
    }
}

void Camera::OnEnabled() {
    Component::OnEnabled();
    if (RenderModule* module = RenderModule::Current()) {
        module->AddCamera(*this);
    }
}

void Camera::OnDisabled() {
    Component::OnDisabled();
    if (RenderModule* module = RenderModule::Current()) {
        module->RemoveCamera(*this);
    }
}

} // namespace engine
