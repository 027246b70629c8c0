/*
 * Keeps a UI element's layout values (anchors, pivot, anchored position, size delta) and its
 * inherited local position in step. Place writes the local position from the layout, and Sync
 * takes a local position moved by other code back into the anchored position; m_placedLocal, the
 * position both last agreed on, shows which case applies. Setters therefore sync before they
 * change a value and place afterwards. Rectangles are computed on demand up the parent chain,
 * while changes are pushed down through the children.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

ENGINE_REGISTER(RectTransform)

namespace {

// Null for a plain Transform child, which ends the subtree walks there. Rectangles below it see an
// empty parent rectangle, so they do not depend on this one.
RectTransform* RectChild(const GameObject& object, std::size_t index) {
    GameObject* child = object.Child(index);
    return child ? dynamic_cast<RectTransform*>(&child->GetTransform()) : nullptr;
}

int AxisIndex(RectAxis axis) {
    return axis == RectAxis::Horizontal ? 0 : 1;
}

} // namespace

template <typename Fn>
void RectTransform::Change(Fn&& change) {
    // Moves made by other code must be taken in while the old values still hold, because Sync
    // measures them against AnchorReference, which depends on the values about to change.
    Sync();
    SyncSubtree();
    change();
    ++m_rectVersion;
    Place();
    PlaceSubtree();
}

Rect RectTransform::ParentRect() const {
    const Transform* parent = Parent();
    const auto* rectParent = dynamic_cast<const RectTransform*>(parent);
    return rectParent ? rectParent->GetRect() : Rect();
}

Vector2 RectTransform::Size() const {
    const Rect parent = ParentRect();
    const Vector2 span = m_anchorMax - m_anchorMin;
    // With a parent 800 wide, anchors 0 to 1 and a size delta of -20 give 780. Equal anchors have
    // no span, so the size delta is then the size itself.
    return {span.x * parent.width + m_sizeDelta.x, span.y * parent.height + m_sizeDelta.y};
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // For a parent spanning -400 to 400, anchors 0.25 to 0.75 and pivot 0 sample 0.25, which gives
    // x = -400 + 800 * 0.25 = -200.
    const Vector2 anchor = m_anchorMin + Vector2::Scale(m_anchorMax - m_anchorMin, m_pivot);
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

void RectTransform::Place() {
    const Vector2 local = AnchorReference() + m_anchoredPosition;
    const Vector3& current = LocalPosition();
    m_placed = true;
    m_placedLocal = local;
    if (current.x != local.x || current.y != local.y) {
        SetLocalPosition({local.x, local.y, current.z});
    }
}

void RectTransform::Sync() const {
    // On the first call the layout values win and overwrite the local position; after that, a
    // differing local position wins.
    if (!m_placed) {
        const_cast<RectTransform*>(this)->Place();
        return;
    }
    const Vector3& local = LocalPosition();
    if (local.x != m_placedLocal.x || local.y != m_placedLocal.y) {
        m_placedLocal = {local.x, local.y};
        m_anchoredPosition = m_placedLocal - AnchorReference();
    }
}

void RectTransform::SyncSubtree() const {
    const GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (RectTransform* child = RectChild(object, i)) {
            child->Sync();
            child->SyncSubtree();
        }
    }
}

void RectTransform::PlaceSubtree() {
    const GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (RectTransform* child = RectChild(object, i)) {
            // Raised even if the child does not move, since its size may follow the parent's.
            ++child->m_rectVersion;
            child->Place();
            child->PlaceSubtree();
        }
    }
}

void RectTransform::ForceUpdateRectTransforms() {
    Sync();
    Place();
    PlaceSubtree();
}

const Vector2& RectTransform::AnchoredPosition() const {
    Sync();
    return m_anchoredPosition;
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    // An element not yet placed goes on even with an equal value, so that it gets its first
    // placement.
    if (m_placed && value == m_anchorMin) {
        return;
    }
    Change([&] { m_anchorMin = value; });
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    if (m_placed && value == m_anchorMax) {
        return;
    }
    Change([&] { m_anchorMax = value; });
}

void RectTransform::SetPivot(const Vector2& value) {
    if (m_placed && value == m_pivot) {
        return;
    }
    Change([&] { m_pivot = value; });
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    // The comparison below needs the current anchored position, not one from before a direct move.
    Sync();
    if (value == m_anchoredPosition) {
        return;
    }
    // Children keep their place relative to this rectangle, so only this transform moves.
    m_anchoredPosition = value;
    ++m_rectVersion;
    Place();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    if (m_placed && value == m_sizeDelta) {
        return;
    }
    Change([&] { m_sizeDelta = value; });
}

void RectTransform::SetLayout(const Vector2& anchorMin, const Vector2& anchorMax,
                              const Vector2& pivot, const Vector2& anchoredPosition,
                              const Vector2& sizeDelta) {
    Sync();
    if (m_placed && anchorMin == m_anchorMin && anchorMax == m_anchorMax && pivot == m_pivot &&
        anchoredPosition == m_anchoredPosition && sizeDelta == m_sizeDelta) {
        return;
    }
    Change([&] {
        m_anchorMin = anchorMin;
        m_anchorMax = anchorMax;
        m_pivot = pivot;
        m_anchoredPosition = anchoredPosition;
        m_sizeDelta = sizeDelta;
    });
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, anchored
// position 0 and size delta 100 the offsets are -50 and 50; setting the minimum to -30 gives
// offset 20, size delta 80 and anchored position 10, so the maximum stays 10 + 40 = 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 offset = value - OffsetMin();
    SetLayout(m_anchorMin, m_anchorMax, m_pivot,
              m_anchoredPosition + Vector2::Scale(offset, Vector2::One() - m_pivot),
              m_sizeDelta - offset);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 offset = value - OffsetMax();
    SetLayout(m_anchorMin, m_anchorMax, m_pivot,
              m_anchoredPosition + Vector2::Scale(offset, m_pivot), m_sizeDelta + offset);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // World placement depends on every rect above; bring them up to date from the top.
    std::vector<const RectTransform*> chain;
    for (const Transform* t = this; t; t = t->Parent()) {
        if (const auto* rect = dynamic_cast<const RectTransform*>(t)) {
            chain.push_back(rect);
        }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->Sync();
    }
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) {
        corner = TransformPoint(corner);
    }
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = AxisIndex(axis);
    const Rect parent = ParentRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    Vector2 sizeDelta = m_sizeDelta;
    // Size() solved for the size delta: a size of 300 with anchors 0 to 0.5 in a parent of 800
    // needs 300 - 400 = -100.
    sizeDelta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(sizeDelta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int i = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    // The other axis is passed on unchanged, so its anchored position must be current before it is
    // copied.
    Sync();
    Vector2 anchorMin = m_anchorMin;
    Vector2 anchorMax = m_anchorMax;
    Vector2 sizeDelta = m_sizeDelta;
    Vector2 anchored = m_anchoredPosition;
    anchorMin[i] = anchor;
    anchorMax[i] = anchor;
    sizeDelta[i] = size;
    // The pivot's distance from the edge. For Right with inset 10, size 100 and pivot 0.5 it is
    // -10 - 50 = -60, which puts the right side at -10.
    anchored[i] = fromEnd ? -inset - size * (1.0f - m_pivot[i]) : inset + size * m_pivot[i];
    SetLayout(anchorMin, anchorMax, m_pivot, anchored, sizeDelta);
}

void RectTransform::OnCreated() {
    Transform::OnCreated();
    Sync();
}

void RectTransform::OnParentChanged() {
    Transform::OnParentChanged();
    // A move that kept the local position keeps the anchored one; one that kept the world
    // placement (a new local position) keeps that.
    const Vector3& local = LocalPosition();
    if (m_placed && (local.x != m_placedLocal.x || local.y != m_placedLocal.y)) {
        m_placedLocal = {local.x, local.y};
        m_anchoredPosition = m_placedLocal - AnchorReference();
    } else {
        Place();
    }
    // Raised in both cases, because the new parent's rectangle can change the size without moving
    // the local position.
    ++m_rectVersion;
}

} // namespace engine
