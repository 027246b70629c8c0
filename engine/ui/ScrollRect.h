#pragma once

#include "engine/core/BoundCallList.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/CallbackList.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };
ENGINE_ENUM(MovementType, Unrestricted, Elastic, Clamped)

// A content rectangle dragged inside a viewport (the scroll view's own rectangle when none is
// set), horizontally and/or vertically. Elastic movement lets the content be pulled past its
// edges and springs it back (elasticity: seconds); clamped stops it at the edges; with inertia
// the content glides on after a release and slows by the deceleration rate per second. The
// viewport clips the content (a RectMask2D is added to it unless it already clips). A drag that
// starts on a child with drag handlers of its own goes to that child, not to the scroll view.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_OBJECT(ScrollRect, Component, "engine::ScrollRect")
public:
    ScrollRect() = default;

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const { return m_viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    // The viewport, or the scroll view's own rectangle.
    RectTransform* ViewRect() const;
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float elasticity) { m_elasticity = elasticity; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool inertia) { m_inertia = inertia; }
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    // Drags are ignored while switched off (the paged scroll view's swipe switch).
    bool DragEnabled() const { return m_dragEnabled; }
    void SetDragEnabled(bool enabled);

    const Vector2& Velocity() const { return m_velocity; }
    void SetVelocity(const Vector2& velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = Vector2(); }
    bool IsDragging() const { return m_dragging; }

    // 0..1 per axis: 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(const Vector2& position);
    void SetNormalizedPosition(float value, int axis);
    // Moves the content (only along the enabled axes).
    void SetContentAnchoredPosition(Vector2 position);
    // The content's and the view's boxes in the view's local space.
    Rect ContentBounds();
    Rect ViewBounds();

    BoundCallList& OnValueChangedCalls() { return m_onValueChanged; }
    int AddValueChangedListener(std::function<void(Vector2)> listener);
    void RemoveValueChangedListener(int id);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    void EnsureClipping();
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void NotifyIfMoved();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    BoundCallList m_onValueChanged;

    CallbackList<void(Vector2)> m_listeners;
    bool m_dragEnabled = true;
    bool m_dragging = false;
    Vector2 m_pointerStartLocal;
    Vector2 m_contentStartPosition;
    Vector2 m_velocity;
    Vector2 m_previousPosition;
    bool m_hasPrevious = false;
    Rect m_contentBounds;
    Rect m_viewBounds;
    Vector2 m_lastNormalized;
    bool m_hasNormalized = false;

    ENGINE_FIELDS(m_content, m_viewport, m_horizontal, m_vertical, m_movementType, m_elasticity,
                  m_inertia, m_decelerationRate, m_onValueChanged)
};

} // namespace engine
