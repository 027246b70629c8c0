#pragma once

#include "engine/core/BoundCallList.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Camera;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

// A value between a minimum and a maximum (optionally whole numbers) shown by a fill rectangle
// stretched to the value and a handle placed at it. Pressing the track moves the value to the
// pointer; pressing the handle keeps the grip offset; dragging follows the pointer at once
// (no drag threshold).
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
    ENGINE_OBJECT(Slider, Selectable, "engine::Slider")
public:
    Slider() = default;

    float Value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return m_minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return m_maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    SliderDirection Direction() const { return m_direction; }
    void SetDirection(SliderDirection direction);
    RectTransform* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    BoundCallList& OnValueChangedCalls() { return m_onValueChanged; }
    int AddValueChangedListener(std::function<void(float)> listener);
    void RemoveValueChangedListener(int id);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data, const Camera* camera);
    int Axis() const;
    bool Reversed() const;
    RectTransform* ClickRect() const;

    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    BoundCallList m_onValueChanged;
    CallbackList<void(float)> m_listeners;
    Vector2 m_grabOffset;

    ENGINE_FIELDS(m_fillRect, m_handleRect, m_direction, m_minValue, m_maxValue, m_wholeNumbers,
                  m_value, m_onValueChanged)
};

} // namespace engine
