/*
 * Finds a graphic's rectangle and canvas on request, caching neither, so reparenting takes effect
 * at the next call. DrawColor merges the authored colour with the control multipliers.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(&GetTransform());
}

// A disabled canvas is passed over and the search continues upwards.
Canvas* Graphic::GetCanvas() const {
    for (const GameObject* object = &GetGameObject(); object; object = object->Parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color color = m_color * m_transitionColor;
    color.a *= m_controlAlpha * groupAlpha;
    return color;
}

} // namespace engine
