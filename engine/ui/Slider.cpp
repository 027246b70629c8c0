/*
 * Keeps a number within its bounds and translates it to and from a position along one axis.
 * Pointer input goes through UpdateDrag, which turns a screen point into a share of the track and
 * hands it to SetNormalizedValue; from there Set clamps, stores, redraws and notifies.
 * UpdateVisuals goes the other way and writes the share into the anchors of the fill and the
 * handle. Direction enters only through Axis and Reversed, so both ways must apply them alike.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER(Slider)

float Slider::ClampValue(float value) const {
    // The bounds may be given in either order, so they are sorted before clamping. A value that is
    // NaN or infinite becomes the lower one.
    const float low = Mathf::Min(m_minValue, m_maxValue);
    const float high = Mathf::Max(m_minValue, m_maxValue);
    if (!std::isfinite(value)) {
        value = low;
    }
    value = Mathf::Clamp(value, low, high);
    if (m_wholeNumbers) {
        // Rounding can leave the range, hence the second clamp to the whole numbers inside it.
        // With bounds 0.5 and 3.7, a value of 3.6 rounds to 4 and is brought back to 3.
        value = Mathf::Clamp(Mathf::Round(value), std::ceil(low), std::floor(high));
    }
    return value;
}

float Slider::Value() const {
    return ClampValue(m_value);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool sendCallback) {
    const float previous = Value();
    m_value = ClampValue(value);
    UpdateVisuals();
    // The comparison uses the clamped value, so pushing a slider further past its end notifies
    // nobody. The visuals are already up to date when the listeners run.
    if (sendCallback && m_value != previous) {
        m_onValueChanged.Invoke();
        m_listeners.Invoke("[UI] slider value", m_value);
    }
}

void Slider::SetMinValue(float value) {
    if (!std::isfinite(value)) {
        return;
    }
    m_minValue = value;
    Set(m_value, true);
}

void Slider::SetMaxValue(float value) {
    if (!std::isfinite(value)) {
        return;
    }
    m_maxValue = value;
    Set(m_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
}

float Slider::NormalizedValue() const {
    // Bounds that practically coincide would mean a division by zero, so the share is then 0.
    if (Mathf::Abs(m_maxValue - m_minValue) < 1e-6f) {
        return 0.0f;
    }
    // The signs cancel when the bounds are swapped: with minimum 10, maximum 0 and value 7.5 this
    // is -2.5 / -10 = 0.25.
    return Mathf::Clamp01((Value() - m_minValue) / (m_maxValue - m_minValue));
}

void Slider::SetNormalizedValue(float value) {
    if (!std::isfinite(value)) {
        return;
    }
    SetValue(Mathf::Lerp(m_minValue, m_maxValue, Mathf::Clamp01(value)));
}

void Slider::SetDirection(SliderDirection direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

int Slider::AddValueChangedListener(std::function<void(float)> listener) {
    return m_listeners.Add(std::move(listener));
}

void Slider::RemoveValueChangedListener(int id) {
    m_listeners.Remove(id);
}

int Slider::Axis() const {
    return m_direction == SliderDirection::LeftToRight ||
                   m_direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::Reversed() const {
    return m_direction == SliderDirection::RightToLeft ||
           m_direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float normalized = NormalizedValue();
    const float along = Reversed() ? 1.0f - normalized : normalized;
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 anchorMin(0.0f, 0.0f);
        Vector2 anchorMax(1.0f, 1.0f);
        // The fill grows from the end where the value is lowest. At a share of 0.25, left to right
        // spans anchors 0 to 0.25, while right to left has 0.75 as its position and spans 0.75 to
        // 1.
        if (Reversed()) {
            anchorMin[axis] = along;
        } else {
            anchorMax[axis] = along;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vector2 anchorMin = handle->AnchorMin();
        Vector2 anchorMax = handle->AnchorMax();
        // Only the anchors along the slider's axis change; the handle keeps its own across it.
        anchorMin[axis] = along;
        anchorMax[axis] = along;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

RectTransform* Slider::ClickRect() const {
    // Anchors are fractions of the parent's rectangle, so the pointer is measured in that same
    // parent. This makes the handle land under the pointer.
    if (const RectTransform* handle = m_handleRect.Get()) {
        if (auto* parent = dynamic_cast<RectTransform*>(handle->Parent())) {
            return parent;
        }
    }
    if (const RectTransform* fill = m_fillRect.Get()) {
        if (auto* parent = dynamic_cast<RectTransform*>(fill->Parent())) {
            return parent;
        }
    }
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void Slider::UpdateDrag(const PointerEventData& data, const Camera* camera) {
    const RectTransform* area = ClickRect();
    if (!area) {
        return;
    }
    const Rect rect = area->GetRect();
    const float size = rect.Size()[Axis()];
    Vector2 local;
    if (size <= 0.0f || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                            *area, data.position, camera, local)) {
        return;
    }
    // On a track 200 wide, a pointer 56 from the left edge with a grip offset of 6 gives 50 / 200
    // = 0.25, or 0.75 when reversed.
    const Vector2 fromMin = local - rect.Position() - m_grabOffset;
    float value = Mathf::Clamp01(fromMin[Axis()] / size);
    if (Reversed()) {
        value = 1.0f - value;
    }
    SetNormalizedValue(value);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // The offset stays in force for the drags that follow, so each press must clear the one
    // before; a press on the track then moves the value exactly to the pointer.
    m_grabOffset = Vector2();
    const Camera* camera = data.PressEventCamera();
    const RectTransform* handle = m_handleRect.Get();
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, data.position, camera)) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, data.position, camera,
                                                                     local)) {
            m_grabOffset = local - handle->GetRect().Center();
        }
        // Gripping the handle leaves the value as it is until the first drag.
        return;
    }
    UpdateDrag(data, camera);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    UpdateDrag(data, data.PressEventCamera());
}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    // The stored value may lie outside the bounds at this point; it is corrected without notifying
    // listeners.
    m_value = ClampValue(m_value);
    UpdateVisuals();
}

void Slider::OnFrame() {
    Selectable::OnFrame();
    UpdateVisuals();
}

} // namespace engine
