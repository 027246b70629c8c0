#include "engine/core/RectTransform.h"

namespace engine {

ENGINE_REGISTER(RectTransform)

void RectTransform::Changed() {
    ++m_rectVersion;
    MarkDirty();
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    m_anchorMin = value;
    Changed();
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    m_anchorMax = value;
    Changed();
}

void RectTransform::SetPivot(const Vector2& value) {
    m_pivot = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    m_anchoredPosition = value;
    Changed();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    m_sizeDelta = value;
    Changed();
}

} // namespace engine
