#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/ui/ARectTransform.h"

namespace Kavri {

// A UI component that owns the canvas on its object. Each part is looked up once, added when
// missing, and looked up again once the cached one has been destroyed.
class ACanvas : public ARectTransform {
    ENGINE_OBJECT(ACanvas, ARectTransform, "Kavri::ACanvas")
public:
    ACanvas() = default;

    // Adds a canvas and a canvas raycaster when the object has no canvas.
    engine::Canvas* canvas();
    engine::GraphicRaycaster* graphicRaycaster();
    engine::CanvasScaler* canvasScaler();

private:
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::GraphicRaycaster> m_graphicRaycaster;
    engine::Ref<engine::CanvasScaler> m_canvasScaler;
};

} // namespace Kavri
