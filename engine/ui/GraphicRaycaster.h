#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;

// Finds the graphics of its canvas (not those of nested canvases, which need their own) under
// a pointer: raycast targets whose rectangle holds the point, inside every clip above them,
// with canvas groups that block raycasts.
class GraphicRaycaster : public BaseRaycaster {
    ENGINE_OBJECT(GraphicRaycaster, BaseRaycaster, "engine::GraphicRaycaster")
public:
    GraphicRaycaster() = default;

    bool IgnoreReversedGraphics() const { return m_ignoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool ignore) { m_ignoreReversedGraphics = ignore; }

    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
    Camera* EventCamera() const override;
    int SortOrderPriority() const override;
    int RenderOrderPriority() const override;
    const void* RootKey() const override;

private:
    Canvas* OwnCanvas() const;

    bool m_ignoreReversedGraphics = true;

    ENGINE_FIELDS(m_ignoreReversedGraphics)
};

} // namespace engine
