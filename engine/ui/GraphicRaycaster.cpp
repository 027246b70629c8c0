/*
 * Answers which graphics of one canvas lie under a pointer. Raycast collects the whole tree from
 * the root canvas, filters the entries belonging to its own canvas, sorts the survivors front to
 * back and appends them to the shared result list. The priority methods and RootKey describe the
 * same canvas for ordering and grouping raycasters. All of them start at OwnCanvas, so an inactive
 * or disabled canvas gives no hits.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasContents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(GraphicRaycaster)

Canvas* GraphicRaycaster::OwnCanvas() const {
    Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->IsActiveAndEnabled() ? canvas : nullptr;
}

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = OwnCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

int GraphicRaycaster::SortOrderPriority() const {
    const Canvas* canvas = OwnCanvas();
    // Canvases not drawn as an overlay get the lowest int, which ranks them below overlays with a
    // greater order.
    if (!canvas || canvas->EffectiveRenderMode() != RenderMode::ScreenSpaceOverlay) {
        return INT_MIN;
    }
    return canvas->SortingCanvas().SortingOrder();
}

int GraphicRaycaster::RenderOrderPriority() const {
    const Canvas* canvas = OwnCanvas();
    if (!canvas || canvas->EffectiveRenderMode() != RenderMode::ScreenSpaceOverlay) {
        return INT_MIN;
    }
    return canvas->RootCanvas()->SortingOrder();
}

const void* GraphicRaycaster::RootKey() const {
    const Canvas* canvas = OwnCanvas();
    // Without a canvas the raycaster is its own key, so it shares a group with no other.
    return canvas ? static_cast<const void*>(canvas->RootCanvas()) : this;
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Canvas* canvas = OwnCanvas();
    if (!canvas) {
        return;
    }
    const Camera* camera = canvas->EventCamera();
    // Outside overlay mode a camera is required, and the pointer must lie in the part of the
    // screen that camera covers.
    if (canvas->EffectiveRenderMode() != RenderMode::ScreenSpaceOverlay) {
        if (!camera || !camera->PixelRect().Contains(data.position)) {
            return;
        }
    }
    CanvasContents contents;
    // Collecting starts at the root although only one canvas is tested, so depth and clips come
    // from the whole tree.
    contents.Collect(*canvas->RootCanvas());
    const Vector3 viewAxis = camera ? camera->GetTransform().Forward() : Vector3::Forward();
    std::vector<RaycastResult> hits;
    for (const CanvasEntry& entry : contents.Entries()) {
        Graphic& graphic = *entry.graphic;
        if (entry.canvas != canvas || !graphic.RaycastTarget() || !entry.blocksRaycasts) {
            continue;
        }
        const RectTransform& rect = *graphic.GetRectTransform();
        Vector3 world;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, data.position, camera,
                                                                      world)) {
            continue;
        }
        // The test runs in local space, so rotated and scaled rectangles need no special case.
        // Points exactly on an edge count as inside.
        const Vector3 local3 = rect.InverseTransformPoint(world);
        const Vector2 local(local3.x, local3.y);
        const Rect area = rect.GetRect();
        if (local.x < area.xMin() || local.x > area.xMax() || local.y < area.yMin() ||
            local.y > area.yMax()) {
            continue;
        }
        // A negative dot product means the graphic's forward axis points against the view, so it
        // is seen from behind. Exactly edge-on, at 0, it is kept.
        if (m_ignoreReversedGraphics &&
            Vector3::Dot(rect.TransformDirection(Vector3::Forward()), viewAxis) < 0.0f) {
            continue;
        }
        const float distance = RectTransformUtility::ViewDistance(camera, world);
        if (camera && !camera->IsWithinClipPlanes(distance)) {
            continue;
        }
        if (!contents.PassesClip(entry.clip, data.position, camera) ||
            !graphic.IsRaycastLocationValid(local)) {
            continue;
        }
        RaycastResult hit;
        hit.gameObject = &graphic.GetGameObject();
        hit.module = this;
        hit.distance = distance;
        hit.depth = entry.depth;
        hit.sortingLayer = entry.sortingCanvas->SortingLayerValue();
        hit.sortingOrder = entry.sortingCanvas->SortingOrder();
        hit.worldPosition = world;
        hit.screenPosition = data.position;
        hits.push_back(hit);
    }
    // Higher layer, then higher order, then greater depth comes first; the stable sort leaves full
    // ties in collection order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingLayer != b.sortingLayer) {
            return a.sortingLayer > b.sortingLayer;
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder > b.sortingOrder;
        }
        return a.depth > b.depth;
    });
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // The index is the position in the shared list: with three results already there, the
        // first hit here gets 3. Earlier results are not reordered.
        hits[i].index = static_cast<int>(results.size());
        results.push_back(std::move(hits[i]));
    }
}

} // namespace engine
