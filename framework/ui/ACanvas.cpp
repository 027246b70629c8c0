/*
 * Finds or adds the canvas parts on first use and caches them in weak references, so a destroyed
 * part tests as empty and the next call searches the object again.
 */
#include "framework/ui/ACanvas.h"

#include "engine/core/GameObject.h"

namespace Kavri {

ENGINE_REGISTER(ACanvas)

namespace {

template <typename T>
T* FindOrAdd(engine::GameObject& object, engine::Ref<T>& cache) {
    if (!cache) {
        T* found = object.GetComponent<T>();
        cache = found ? found : object.AddComponent<T>();
    }
    return cache.Get();
}

} // namespace

engine::Canvas* ACanvas::canvas() {
    if (!m_canvas) {
        engine::GameObject& object = GetGameObject();
        if (auto* found = object.GetComponent<engine::Canvas>()) {
            m_canvas = found;
        } else {
            m_canvas = object.AddComponent<engine::Canvas>();
            // Paired only with a newly added canvas; where a canvas already exists, the raycaster
            // waits until graphicRaycaster() is called.
            m_graphicRaycaster = object.AddComponent<engine::GraphicRaycaster>();
        }
    }
    return m_canvas.Get();
}

engine::GraphicRaycaster* ACanvas::graphicRaycaster() {
    return FindOrAdd(GetGameObject(), m_graphicRaycaster);
}

engine::CanvasScaler* ACanvas::canvasScaler() {
    return FindOrAdd(GetGameObject(), m_canvasScaler);
}

} // namespace Kavri
