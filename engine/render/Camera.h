#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };
ENGINE_ENUM(CameraClearFlags, SolidColor, DepthOnly, Nothing)

// An orthographic view: it looks along its transform's forward (+z), sees `orthographicSize`
// world units from its centre to the top edge, and draws what its culling mask lets through
// and lies between the near and far planes onto the screen or a render texture. Cameras draw
// in order of depth (lower first); the main camera is the first enabled one tagged
// "MainCamera". Screen points have the bottom-left origin, in pixels; their z is the distance
// along the view axis.
class Camera : public Component {
    ENGINE_OBJECT(Camera, Component, "engine::Camera")
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;

    static Camera* Main();
    // Enabled cameras on active objects, by depth (equal depths in the order they were enabled).
    static std::vector<Camera*> AllCameras();

    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);
    // Drawing is always orthographic; the flag is kept for data that sets it.
    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    const Color& BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
    LayerMask CullingMask() const { return m_cullingMask; }
    void SetCullingMask(LayerMask mask);
    // Unknown names are left out with a warning.
    void SetCullingLayers(const std::vector<std::string>& layerNames);
    float NearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance) { m_nearClipPlane = distance; }
    float FarClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance) { m_farClipPlane = distance; }
    // Part of the target drawn on, 0..1 from the bottom-left corner.
    const Rect& ViewportRect() const { return m_viewportRect; }
    void SetViewportRect(const Rect& rect) { m_viewportRect = rect; }
    // Null: the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) {
        m_targetTexture = std::move(target);
    }

    // Size of what it draws on, and the part it covers, in target pixels.
    int TargetWidth() const;
    int TargetHeight() const;
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // Target pixels per world unit.
    float PixelsPerUnit() const;

    Matrix4x4 WorldToCameraMatrix() const;
    // Distance of a world point along the view axis, from the camera.
    float ViewDistance(const Vector3& world) const;
    bool IsWithinClipPlanes(float viewDistance) const {
        return viewDistance >= m_nearClipPlane && viewDistance <= m_farClipPlane;
    }
    bool SeesLayer(int layer) const { return m_cullingMask.Contains(layer); }
    // World to target pixels (bottom-left origin), z = view distance; as one matrix.
    Matrix4x4 WorldToPixelMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z is the distance along the view axis at which the point is wanted.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // Draws this camera into its target now (outside the frame's own rendering too).
    void Render();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float m_orthographicSize = 5.0f;
    bool m_orthographic = true;
    float m_depth = 0.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
    Color m_backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Bits of the layers drawn (-1: all); m_cullingLayers, when given, replaces it by names.
    int m_cullingMaskBits = -1;
    std::vector<std::string> m_cullingLayers;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    Rect m_viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTexture> m_targetTexture;
    LayerMask m_cullingMask = LayerMask::Everything();

    ENGINE_FIELDS(m_orthographicSize, m_orthographic, m_depth, m_clearFlags, m_backgroundColor,
                  m_cullingMaskBits, m_cullingLayers, m_nearClipPlane, m_farClipPlane,
                  m_viewportRect)
};

} // namespace engine
