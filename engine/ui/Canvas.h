#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

#include <string>

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

// The root of a tree of UI elements, or a nested canvas inside one. A root canvas in screen
// space covers the screen (overlay, drawn over every camera in screen pixels) or its camera's
// view (camera space, on a plane `planeDistance` in front of the camera and sorted with the
// camera's sprites); a world-space canvas keeps its authored rectangle and is drawn by every
// camera that sees its layer. Canvases draw in sorting-layer and sorting-order order; a nested
// canvas with override sorting has its own order, otherwise it draws as part of its parent.
// A camera-space canvas without a camera behaves as an overlay.
class Canvas : public Component {
    ENGINE_OBJECT(Canvas, Component, "engine::Canvas")
public:
    Canvas() = default;

    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    // The mode this canvas draws in now (nested canvases take their root's).
    RenderMode EffectiveRenderMode() const;
    Camera* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { m_worldCamera = camera; }
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance) { m_planeDistance = distance; }
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    const std::string& SortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
    int SortingLayerValue() const;

    bool IsRootCanvas() const;
    // The outermost enabled canvas at or above this one.
    Canvas* RootCanvas() const;
    // The canvas whose sorting layer and order this one draws with.
    const Canvas& SortingCanvas() const;
    // Camera that draws and raycasts this canvas: none for overlays; the world camera (or the
    // main camera) for world space.
    Camera* EventCamera() const;
    // Canvas units per screen pixel of the root's scaler (1 without a scaler).
    float ScaleFactor() const;
    RectTransform* GetRectTransform() const;

    // Sizes and places a root screen-space canvas for the current screen or camera.
    void UpdatePlacement();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_worldCamera;
    float m_planeDistance = 100.0f;
    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
    std::string m_sortingLayerName = "Default";
    float m_scaleFactor = 1.0f;

    ENGINE_FIELDS(m_renderMode, m_worldCamera, m_planeDistance, m_overrideSorting, m_sortingOrder,
                  m_sortingLayerName)
};

} // namespace engine
