#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

class Camera;
class GameObject;

// What the event system knows of one pointer (a finger, or the mouse acting as finger 0) and
// hands to every pointer and drag handler.
struct PointerEventData {
    // The finger id of the touch (kHoverPointerId for the hovering mouse).
    int pointerId = 0;
    // Screen pixels, bottom-left origin.
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    // Where the press began.
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object the pointer is over (whose enter handlers ran).
    Ref<GameObject> pointerEnter;
    // The object that took the press (down handler, else click handler), and the one hit.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    // The object receiving drag events.
    Ref<GameObject> pointerDrag;
    // Objects that received enter and not yet exit.
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    // Handlers may clear it (in their potential-drag handler) to start dragging at once.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;
    // Set by a handler that consumed the event.
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    // The camera that saw the press (null for overlay canvases).
    Camera* PressEventCamera() const;
    // The camera of the object the pointer is over now.
    Camera* EnterEventCamera() const;
};

} // namespace engine
