/*
 * Flattens the objects below a canvas into a draw-ordered list of graphics and answers clip
 * questions about them. Collect seeds the state and Visit descends parent first. State is passed
 * by value, so changes to alpha, raycast blocking, canvas or clip reach an object's descendants
 * but not its siblings. Clips form chains of indices into m_clips, and the `clip` stored in an
 * entry is the starting point that PassesClip and ClipBounds expect.
 */
#include "engine/ui/CanvasContents.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IClipper.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Deep trees are refused rather than risking the stack.
constexpr int kMaxDepth = 256;

} // namespace

void CanvasContents::Collect(const Canvas& root) {
    m_entries.clear();
    m_clips.clear();
    State state;
    state.canvas = &root;
    state.sortingCanvas = &root;
    // Starts from the parent because Visit applies the root object's own groups; including them
    // here would multiply their alpha twice.
    if (const GameObject* parent = root.GetGameObject().Parent()) {
        state.alpha = CanvasGroup::CombinedAlpha(*parent);
        state.blocksRaycasts = CanvasGroup::CombinedBlocksRaycasts(*parent);
    }
    Visit(root.GetGameObject(), state, 0);
}

void CanvasContents::Visit(const GameObject& object, State state, int level) {
    // Leaving here drops the whole subtree. The root is level 0, so level 256 is still visited.
    if (!object.ActiveInHierarchy() || level > kMaxDepth) {
        return;
    }
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        state.canvas = canvas;
        state.sortingCanvas = &canvas->SortingCanvas();
    }
    std::vector<CanvasGroup*> groups;
    object.GetComponents(groups);
    for (const CanvasGroup* group : groups) {
        if (!group->Enabled()) {
            continue;
        }
        const float alpha = Mathf::Clamp01(group->Alpha());
        // Replaces the inherited values instead of combining: with 0.5 inherited and 0.8 here, the
        // result is 0.8 rather than 0.4.
        if (group->IgnoreParentGroups()) {
            state.alpha = alpha;
            state.blocksRaycasts = group->BlocksRaycasts();
        } else {
            state.alpha *= alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        }
    }
    const Mask* mask = object.GetComponent<Mask>();
    // Affects only the entry's `visible` flag; the graphic is still listed and keeps its depth.
    const bool hideGraphic = mask && mask->IsActiveAndEnabled() && !mask->ShowMaskGraphic();
    std::vector<Graphic*> graphics;
    object.GetComponents(graphics);
    for (Graphic* graphic : graphics) {
        if (!graphic->Enabled() || !graphic->GetRectTransform()) {
            continue;
        }
        CanvasEntry entry;
        entry.graphic = graphic;
        entry.canvas = state.canvas;
        entry.sortingCanvas = state.sortingCanvas;
        // The list index serves as depth, so children lie above their parent and later siblings
        // above earlier ones.
        entry.depth = static_cast<int>(m_entries.size());
        entry.clip = state.clip;
        entry.alpha = state.alpha;
        entry.blocksRaycasts = state.blocksRaycasts;
        entry.visible = !hideGraphic;
        m_entries.push_back(entry);
    }
    const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform());
    const IClipper* clipper = object.GetComponent<IClipper>();
    // Done after the object's own graphics are recorded, so they keep the outer clip and only the
    // children get the new one.
    if (rect && clipper && clipper->ClipsChildren()) {
        m_clips.push_back({state.clip, rect});
        state.clip = static_cast<int>(m_clips.size() - 1);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(*object.Child(i), state, level + 1);
    }
}

bool CanvasContents::PassesClip(int clip, Vector2 screenPoint, const Camera* camera) const {
    // A clip of -1 skips the loop, so unclipped graphics pass at any point.
    for (int i = clip; i >= 0 && i < static_cast<int>(m_clips.size()); i = m_clips[i].parent) {
        if (!RectTransformUtility::RectangleContainsScreenPoint(*m_clips[i].rect, screenPoint,
                                                                camera)) {
            return false;
        }
    }
    return true;
}

std::optional<Rect> CanvasContents::ClipBounds(int clip, const Camera* camera) const {
    std::optional<Rect> bounds;
    for (int i = clip; i >= 0 && i < static_cast<int>(m_clips.size()); i = m_clips[i].parent) {
        const Rect box = RectTransformUtility::ScreenBounds(*m_clips[i].rect, camera);
        if (!bounds) {
            bounds = box;
            continue;
        }
        const float x0 = Mathf::Max(bounds->xMin(), box.xMin());
        const float y0 = Mathf::Max(bounds->yMin(), box.yMin());
        // Holding the far edge at or beyond the near one turns disjoint boxes into an empty
        // rectangle: 0..10 and 20..30 give 20..20, not an inverted 20..10.
        const float x1 = Mathf::Max(x0, Mathf::Min(bounds->xMax(), box.xMax()));
        const float y1 = Mathf::Max(y0, Mathf::Min(bounds->yMax(), box.yMax()));
        bounds = Rect::MinMaxRect(x0, y0, x1, y1);
    }
    return bounds;
}

} // namespace engine
