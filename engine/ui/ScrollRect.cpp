/*
 * Moves a content rectangle inside a view by drags, inertia and spring-back, and reports the
 * scroll position. UpdateBounds measures both boxes in the view's local space, and CalculateOffset
 * works from these cached boxes, so they have to be refreshed before it is called. OnBeginDrag
 * stores a starting point and OnDrag places the content relative to it. OnLateFrame moves the
 * content between drags, derives a velocity during them, and notifies listeners last.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/IClipper.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(ScrollRect)

namespace {

// How far content pulled `overStretch` past an edge of a view `viewSize` long is drawn past it.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result grows ever more slowly and stays below viewSize: in a view of 100, a pull of 100
    // gives (1 - 1 / 1.55) * 100, about 35, and a pull of 300 about 62.
    return (1.0f - 1.0f / ((Mathf::Abs(overStretch) * 0.55f / viewSize) + 1.0f)) * viewSize *
           Mathf::Sign(overStretch);
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = m_viewport.Get()) {
        return viewport;
    }
    // Null when the object's transform is not a RectTransform, which is why callers check the
    // result.
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void ScrollRect::SetContent(RectTransform* content) {
    m_content = content;
    EnsureClipping();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    m_viewport = viewport;
    EnsureClipping();
}

// Does nothing while the component is inactive or has no content; OnEnabled calls it again, so
// content set before then still gets its clipper.
void ScrollRect::EnsureClipping() {
    RectTransform* view = ViewRect();
    if (view && m_content && IsActiveAndEnabled() &&
        !view->GetGameObject().GetComponent<IClipper>()) {
        view->GetGameObject().AddComponent<RectMask2D>();
    }
}

void ScrollRect::SetDragEnabled(bool enabled) {
    m_dragEnabled = enabled;
    if (!enabled) {
        // Ends a drag under way, which lets OnLateFrame spring pulled content back.
        m_dragging = false;
    }
}

int ScrollRect::AddValueChangedListener(std::function<void(Vector2)> listener) {
    return m_listeners.Add(std::move(listener));
}

void ScrollRect::RemoveValueChangedListener(int id) {
    m_listeners.Remove(id);
}

void ScrollRect::UpdateBounds() {
    const RectTransform* view = ViewRect();
    const RectTransform* content = m_content.Get();
    if (!view) {
        m_viewBounds = m_contentBounds = Rect();
        return;
    }
    m_viewBounds = view->GetRect();
    if (!content) {
        m_contentBounds = Rect();
        return;
    }
    // Going through world corners takes the content's scale and rotation into account; the result
    // is the upright box around them in view space.
    const auto corners = content->GetWorldCorners();
    Vector2 min(Mathf::kInfinity, Mathf::kInfinity);
    Vector2 max(-Mathf::kInfinity, -Mathf::kInfinity);
    for (const Vector3& corner : corners) {
        const Vector3 local = view->InverseTransformPoint(corner);
        min = Vector2::Min(min, Vector2(local.x, local.y));
        max = Vector2::Max(max, Vector2(local.x, local.y));
    }
    // Equal boxes make the correction for an unmoved content zero, so a broken transform does not
    // feed NaN or infinity into the movement.
    if (!Finite(min) || !Finite(max)) {
        m_contentBounds = m_viewBounds;
        return;
    }
    Vector2 size = max - min;
    Vector2 centre = (min + max) * 0.5f;
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = m_viewBounds.Size()[axis] - size[axis];
        if (excess > 0.0f) {
            // The padding goes to the side away from the pivot. With a view of 0..100 and content
            // at 40..100 with pivot 1, the excess is 40, the centre moves from 70 to 50 and the
            // box becomes 0..100, so content resting at the top needs no correction.
            centre[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = m_viewBounds.Size()[axis];
        }
    }
    m_contentBounds = Rect(centre - size * 0.5f, size);
}

Rect ScrollRect::ContentBounds() {
    UpdateBounds();
    return m_contentBounds;
}

Rect ScrollRect::ViewBounds() {
    UpdateBounds();
    return m_viewBounds;
}

// The correction that closes the gap between content and view edge once the content has moved by
// delta. For a view of 0..100 and content of 0..300, a delta of 20 gives -20, and a delta of -230
// puts the far edge at 70 and gives 30. Switched-off axes and unrestricted movement give 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted) {
        return offset;
    }
    const bool axes[2] = {m_horizontal, m_vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) {
            continue;
        }
        const float min = m_contentBounds.Min()[axis] + delta[axis];
        const float max = m_contentBounds.Max()[axis] + delta[axis];
        const float maxOffset = m_viewBounds.Max()[axis] - max;
        const float minOffset = m_viewBounds.Min()[axis] - min;
        // Content is at least as long as the view here, so at most one edge can show a gap. The
        // tolerance keeps rounding errors from counting as one.
        if (minOffset < -0.001f) {
            offset[axis] = minOffset;
        } else if (maxOffset > 0.001f) {
            offset[axis] = maxOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = m_content.Get();
    // A non-finite position is dropped whole, leaving the content where it was.
    if (!content || !Finite(position)) {
        return;
    }
    const Vector2 current = content->AnchoredPosition();
    if (!m_horizontal) {
        position.x = current.x;
    }
    if (!m_vertical) {
        position.y = current.y;
    }
    content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = m_contentBounds.Size()[axis] - m_viewBounds.Size()[axis];
        const float shown = m_viewBounds.Min()[axis] - m_contentBounds.Min()[axis];
        // With nothing hidden there is no range to divide by, so the result is one of the two
        // ends.
        if (hidden <= 0.001f) {
            result[axis] = shown > 0.001f ? 1.0f : 0.0f;
        } else {
            // Content of -50..250 in a view of 0..100 hides 200 and has 50 before the view, giving
            // 0.25. Content pulled past an edge gives values below 0 or above 1.
            result[axis] = shown / hidden;
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

// Inverts NormalizedPosition: the content's near edge goes to the view's near edge minus value
// times the hidden length. The value is not clamped, and the content is written directly, so this
// also moves an axis that is switched off for scrolling.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = m_content.Get();
    if (!content || !std::isfinite(value) || axis < 0 || axis > 1) {
        return;
    }
    UpdateBounds();
    const float hidden = m_contentBounds.Size()[axis] - m_viewBounds.Size()[axis];
    const float wantedMin = m_viewBounds.Min()[axis] - value * hidden;
    Vector2 position = content->AnchoredPosition();
    const float moved = position[axis] + wantedMin - m_contentBounds.Min()[axis];
    if (Mathf::Abs(position[axis] - moved) > 0.01f) {
        position[axis] = moved;
        content->SetAnchoredPosition(position);
        // Otherwise a glide in progress would carry the content away from the requested place.
        m_velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    m_velocity = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    const RectTransform* view = ViewRect();
    if (!m_dragEnabled || !IsActiveAndEnabled() || !view || !m_content) {
        return;
    }
    UpdateBounds();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position,
                                                                  data.PressEventCamera(), local)) {
        return;
    }
    // Both start values are stored together and before m_dragging is set, so OnDrag cannot run on
    // values from an earlier drag. The pointer is kept in view space because the content itself
    // moves.
    m_pointerStartLocal = local;
    m_contentStartPosition = m_content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    const RectTransform* view = ViewRect();
    if (!m_dragging || !m_dragEnabled || !IsActiveAndEnabled() || !view || !m_content) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position,
                                                                  data.PressEventCamera(), local)) {
        return;
    }
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so rounding and edge
    // corrections do not add up.
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    const Vector2 offset = CalculateOffset(position - m_content->AnchoredPosition());
    // This puts the content exactly at the edge, which is final for clamped movement. Elastic
    // movement then gives part of the pull back: 100 too far in a view of 100 has offset -100 and
    // ends about 35 past the edge.
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                position[axis] -= RubberDelta(offset[axis], m_viewBounds.Size()[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::OnEnabled() {
    Component::OnEnabled();
    EnsureClipping();
    // Movement made while the component was off must not be taken for drag speed.
    m_hasPrevious = false;
}

void ScrollRect::OnDisabled() {
    Component::OnDisabled();
    m_dragging = false;
    m_velocity = Vector2();
}

void ScrollRect::OnLateFrame() {
    Component::OnLateFrame();
    RectTransform* content = m_content.Get();
    if (!content) {
        return;
    }
    UpdateBounds();
    const float deltaTime = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2());
    const bool moving = m_velocity.x != 0.0f || m_velocity.y != 0.0f;
    if (!m_dragging && deltaTime > 0.0f && (offset.x != 0.0f || offset.y != 0.0f || moving)) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (m_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = m_velocity[axis];
                // Keeps the smoothing time above zero when elasticity is 0 or negative.
                const float smoothTime = Mathf::Max(m_elasticity, 0.001f);
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis],
                                                   speed, smoothTime, deltaTime);
                if (Mathf::Abs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                m_velocity[axis] = speed;
            } else if (m_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135. Speeds below 1 are cut to 0 so that the
                // glide ends.
                m_velocity[axis] *= std::pow(Mathf::Clamp01(m_decelerationRate), deltaTime);
                if (Mathf::Abs(m_velocity[axis]) < 1.0f) {
                    m_velocity[axis] = 0.0f;
                }
                position[axis] += m_velocity[axis] * deltaTime;
            } else {
                m_velocity[axis] = 0.0f;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            // The glide step may have crossed an edge, so the correction is taken again for the
            // new position.
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    // Follows the speed of the dragged content, smoothed over several frames, so that a release
    // goes on as a glide. It needs a previous position and a positive frame time to divide by.
    if (m_dragging && m_inertia && deltaTime > 0.0f && m_hasPrevious) {
        const Vector2 newVelocity = (content->AnchoredPosition() - m_previousPosition) / deltaTime;
        m_velocity = Vector2::Lerp(m_velocity, newVelocity, deltaTime * 10.0f);
    }
    // A NaN would otherwise survive each later blend or decay.
    if (!Finite(m_velocity)) {
        m_velocity = Vector2();
    }
    m_previousPosition = content->AnchoredPosition();
    m_hasPrevious = true;
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    const Vector2 normalized = NormalizedPosition();
    // Compares with the last reported position, not the last frame's, so slow movement adds up
    // until it is reported. The first call just records the position, and the new value is stored
    // before listeners run.
    if (!m_hasNormalized || Vector2::Distance(normalized, m_lastNormalized) > 1e-4f) {
        const bool first = !m_hasNormalized;
        m_hasNormalized = true;
        m_lastNormalized = normalized;
        if (!first) {
            m_onValueChanged.Invoke();
            m_listeners.Invoke("[UI] scroll value", normalized);
        }
    }
}

} // namespace engine
