/*
 * Converts rectangles between proportional anchors and absolute positions, both measured against a
 * reference screen size. Setting first resets, which gives a position from the lower-left corner
 * whatever the anchors were, and then divides that by the reference size. The variants for all
 * children apply the same step to each direct UI child.
 */
#include "framework/ui/UICustomAnchor.h"

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"

namespace Kavri {

namespace {

// Puts both anchors on one point, so a rectangle that stretched between two anchors no longer
// does. Pivot and size delta are passed on unchanged.
void SetAnchorsAndPosition(engine::RectTransform& rect, engine::Vector2 anchor,
                           engine::Vector2 anchoredPosition) {
    rect.SetLayout(anchor, anchor, rect.Pivot(), anchoredPosition, rect.SizeDelta());
}

template <typename Fn>
void ForEachRectChild(engine::Transform& parent, Fn&& fn) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(parent.GetChild(i))) {
            fn(*rect);
        }
    }
}

} // namespace

void UICustomAnchor::SetPivot(engine::RectTransform& targetUI,
                              engine::Vector2 defaultScreenResolution) {
    SetPivotAnchorPosition(targetUI, defaultScreenResolution);
}

void UICustomAnchor::SetAllPivots(engine::Transform& uiParent,
                                  engine::Vector2 defaultScreenResolution) {
    ForEachRectChild(uiParent, [&](engine::RectTransform& rect) {
        SetPivotAnchorPosition(rect, defaultScreenResolution);
    });
}

void UICustomAnchor::ResetPivot(engine::RectTransform& targetUI,
                                engine::Vector2 defaultScreenResolution) {
    ResetPivotAnchorPosition(targetUI, defaultScreenResolution);
}

void UICustomAnchor::ResetAllPivots(engine::Transform& uiParent,
                                    engine::Vector2 defaultScreenResolution) {
    ForEachRectChild(uiParent, [&](engine::RectTransform& rect) {
        ResetPivotAnchorPosition(rect, defaultScreenResolution);
    });
}

// Only the lower anchor counts. At 1920 x 1080, anchor (0.5, 0.5) with position (10, -20) becomes
// anchor zero with position (970, 520). A repeated call adds nothing, since the anchor is then
// zero.
void UICustomAnchor::ResetPivotAnchorPosition(engine::RectTransform& pivot,
                                              engine::Vector2 defaultScreenResolution) {
    const engine::Vector2 position = pivot.AnchoredPosition();
    const engine::Vector2 anchor = pivot.AnchorMin();
    SetAnchorsAndPosition(pivot, engine::Vector2::Zero(),
                          {position.x + defaultScreenResolution.x * anchor.x,
                           position.y + defaultScreenResolution.y * anchor.y});
}

void UICustomAnchor::SetPivotAnchorPosition(engine::RectTransform& pivot,
                                            engine::Vector2 defaultScreenResolution) {
    // Checked before the reset, so a bad reference size leaves the rectangle as it was.
    if (defaultScreenResolution.x == 0.0f || defaultScreenResolution.y == 0.0f) {
        engine::Log::ErrorF("Cannot anchor '{}' proportionally to a reference size of {} x {}",
                            pivot.GetGameObject().Name(), defaultScreenResolution.x,
                            defaultScreenResolution.y);
        return;
    }
    ResetPivotAnchorPosition(pivot, defaultScreenResolution);
    const engine::Vector2 position = pivot.AnchoredPosition();
    // At 1920 x 1080, an absolute position of (480, 270) becomes anchor (0.25, 0.25) with no
    // remaining offset.
    SetAnchorsAndPosition(
        pivot, {position.x / defaultScreenResolution.x, position.y / defaultScreenResolution.y},
        engine::Vector2::Zero());
}

} // namespace Kavri
