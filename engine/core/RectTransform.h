#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

namespace engine {

// The transform of a UI element: a rectangle placed by anchors and pivot inside its parent's
// rectangle. The layout maths live with the UI toolkit.
class RectTransform : public Transform {
    ENGINE_OBJECT(RectTransform, Transform, "engine::RectTransform")
public:
    RectTransform() = default;

    const Vector2& AnchorMin() const { return m_anchorMin; }
    const Vector2& AnchorMax() const { return m_anchorMax; }
    const Vector2& Pivot() const { return m_pivot; }
    const Vector2& AnchoredPosition() const { return m_anchoredPosition; }
    const Vector2& SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);
    void SetPivot(const Vector2& value);
    void SetAnchoredPosition(const Vector2& value);
    void SetSizeDelta(const Vector2& value);

    // Increases on every change of the rect values, so layouts can cache.
    std::uint64_t RectVersion() const { return m_rectVersion; }

private:
    void Changed();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100.0f, 100.0f};
    std::uint64_t m_rectVersion = 0;

public:
    using FieldsOwner = RectTransform;
    static void DeclareFields(TypeBuilder<RectTransform>& builder) {
        builder.Field("anchorMin", &RectTransform::m_anchorMin)
            .Field("anchorMax", &RectTransform::m_anchorMax)
            .Field("pivot", &RectTransform::m_pivot)
            .Field("anchoredPosition", &RectTransform::m_anchoredPosition)
            .Field("sizeDelta", &RectTransform::m_sizeDelta);
    }
};

} // namespace engine
