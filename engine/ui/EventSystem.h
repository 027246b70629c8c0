#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <climits>
#include <vector>

namespace engine {

// The UI's pointer events. Every frame, right after input is read, each touch (the mouse acts
// as finger 0) is ray-cast against the enabled raycasters and the top-most hit gets pointer
// down, up, click, enter, exit and the drag events (see docs/ui.md for the rules). An
// EventSystem component in a scene only sets the options; when one exists and is disabled,
// no pointer events are sent. The static queries work with or without one.
class EventSystem : public Component {
    ENGINE_OBJECT(EventSystem, Component, "engine::EventSystem")
public:
    // Pointer id of the hovering mouse in a window (no button held).
    static constexpr int kHoverPointerId = -1;
    static constexpr int kDefaultDragThreshold = 10;

    EventSystem() = default;

    // The first enabled event system of the running app, or null.
    static EventSystem* Current();

    // Screen pixels a pointer travels from its press before a drag begins.
    int PixelDragThreshold() const { return m_pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_pixelDragThreshold = pixels; }
    // Whether the mouse in a window sends enter and exit without a button held.
    bool MouseHover() const { return m_mouseHover; }
    void SetMouseHover(bool hover) { m_mouseHover = hover; }

    // Every hit at the data's position, top-most first: overlay canvases by sorting order above
    // what cameras see; then cameras by depth; then sorting layer and order; then distance;
    // then draw order within one root canvas.
    static void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
    static RaycastResult RaycastTop(Vector2 screenPoint);
    // Whether the pointer (a finger id, or any pointer with kAnyPointer) is over an object
    // that a raycaster hit in this frame's event pass; the UI variant counts only UI graphics.
    static constexpr int kAnyPointer = -1000;
    static bool IsPointerOverGameObject(int pointerId = kAnyPointer);
    static bool IsPointerOverUI(int pointerId = kAnyPointer);
    // A fresh ray-cast at a screen point, counting only UI graphics.
    static bool IsScreenPointOverUI(Vector2 screenPoint);
    // The state of a pointer as of this frame's event pass (null when not tracked).
    static const PointerEventData* FindPointer(int pointerId);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    int m_pixelDragThreshold = kDefaultDragThreshold;
    bool m_mouseHover = true;

    ENGINE_FIELDS(m_pixelDragThreshold, m_mouseHover)
};

} // namespace engine
