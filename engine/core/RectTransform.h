#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <array>

namespace engine {

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Bottom, Top };

// The transform of a UI element: a rectangle placed by anchors and pivot inside its parent's
// rectangle. The anchors are fractions of the parent's rectangle; the anchored position is the
// pivot's offset from the anchor reference point (the anchors' rectangle sampled at the pivot);
// the size is the anchors' span of the parent plus the size delta. The local position follows
// from these: changing them (or the parent's rectangle) moves the element and its children.
// Code that moves the local position directly (tweens, SetPosition, re-parenting that keeps the
// world placement) moves the anchored position with it.
class RectTransform : public Transform {
    ENGINE_OBJECT(RectTransform, Transform, "engine::RectTransform")
public:
    RectTransform() = default;

    const Vector2& AnchorMin() const { return m_anchorMin; }
    const Vector2& AnchorMax() const { return m_anchorMax; }
    const Vector2& Pivot() const { return m_pivot; }
    const Vector2& AnchoredPosition() const;
    const Vector2& SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);
    void SetPivot(const Vector2& value);
    void SetAnchoredPosition(const Vector2& value);
    void SetSizeDelta(const Vector2& value);
    // Anchors, size delta and anchored position at once (one propagation to the children).
    void SetLayout(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                   const Vector2& anchoredPosition, const Vector2& sizeDelta);

    // The rectangle in this transform's own space: its minimum corner is -pivot * size.
    Rect GetRect() const;
    Vector2 Size() const;
    // The parent's rectangle in the parent's space; empty when the parent is no RectTransform.
    Rect ParentRect() const;
    // Lower-left corner relative to the lower anchor, and upper-right relative to the upper.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the axis to one parent edge and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Re-derives the local positions of this element and everything below it.
    void ForceUpdateRectTransforms();

    // Increases on every change of the rect values (its own, or a parent's that reaches it), so
    // layouts can cache.
    std::uint64_t RectVersion() const { return m_rectVersion; }

    void OnCreated() override;
    void OnParentChanged() override;

private:
    // Picks up a local position that code moved directly, or places a fresh element.
    void Sync() const;
    void SyncSubtree() const;
    void Place();
    void PlaceSubtree();
    Vector2 AnchorReference() const;
    // Runs `change` with the children kept consistent around it.
    template <typename Fn>
    void Change(Fn&& change);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    // Mutable: reading it takes in a local position moved by code since the last placement.
    mutable Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100.0f, 100.0f};
    std::uint64_t m_rectVersion = 0;
    mutable bool m_placed = false;
    mutable Vector2 m_placedLocal;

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
