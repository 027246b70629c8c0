#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "framework/events/FrameworkEvents.h"
#include "framework/runtime/SceneSingleton.h"

#include <vector>

namespace Pemlo {

class EventCarousel_DragMode;
class PanelHandle;

// The main menu's endless carousel: one panel per catalogue entry, spawned as this object's
// children, dragged sideways by finger 0 and settling with the centred slot on x = 0. It owns
// nothing but the order of its children; with no panels it stays empty and ignores touches.
class CarouselScrollHandler : public Kavri::SceneSingleton<CarouselScrollHandler> {
    ENGINE_OBJECT(CarouselScrollHandler, Kavri::SceneSingleton<CarouselScrollHandler>,
                  "Pemlo::CarouselScrollHandler")
public:
    CarouselScrollHandler() = default;

    void ShiftPanels(bool isRight);
    // The panel of the centre slot; null without panels.
    PanelHandle* GetCenteredPanel() const;
    float CalculateScale(float posX) const;

    // One frame of the carousel's touch logic: `touch` is finger 0 (null without touches).
    // OnFrame feeds it the input; benchmarks call it directly.
    void StepDrag(const engine::Touch* touch, float deltaTime);

    const std::vector<int>& panelsOrder() const { return m_panelsOrder; }
    int panelCount() const { return static_cast<int>(m_panelsTransform.size()); }
    bool enableDrag() const { return m_enableDrag; }
    bool isDragging() const { return m_drag; }
    float slotWidth() const { return m_panelSize.x + m_gapX; }

    void OnStarted() override;
    void OnFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Spawn();
    void LayOut(int lastPlayed);
    void Displace(float offset, float deltaTime);
    void TapAt(engine::Vector2 screen);
    void SetEnableDrag(bool enable);
    void OnDragMode(const EventCarousel_DragMode& evt);
    void OnMenuOpen(const Kavri::EventOnMenuOpen& evt);
    void OnMenuClose(const Kavri::EventOnMenuClose& evt);
    void OnLoadingPanelOpened(const Kavri::EventLoadingPanel_OnOpened& evt);
    void OnLoadingPanelClosed(const Kavri::EventLoadingPanel_OnClosed& evt);
    static bool MenusEmpty();
    static bool PanelsEmpty();

    // World y of every panel.
    float m_customCarouselHeight = 0.0f;
    // Gap between panels as a fraction of the panel width.
    float m_gapXPct = 0.2f;
    // Scale of a panel one slot away from the centre.
    float m_scaleOcclusion = 0.8f;
    // Net drag, as a fraction of the screen width, that shifts the carousel.
    float m_dragThreshold = 0.25f;
    ENGINE_FIELDS(m_customCarouselHeight, m_gapXPct, m_scaleOcclusion, m_dragThreshold)

    // Runtime state.
    std::vector<engine::Ref<engine::Transform>> m_panelsTransform;
    std::vector<int> m_panelsOrder;
    engine::Vector2 m_panelSize;
    float m_gapX = 0.0f;
    float m_startPosX = 0.0f;
    float m_screenWidth = 0.0f;
    bool m_drag = false;
    float m_lastTouchPosDrag = 0.0f;
    // Pixels: signed since the touch began, and the sum of absolute movements.
    float m_deltaPosDrag = 0.0f;
    float m_deltaPosDragAc = 0.0f;
    bool m_hasCheckDrag = false;
    bool m_enableDrag = false;
    engine::Ref<engine::Camera> m_camera;
};

} // namespace Pemlo
