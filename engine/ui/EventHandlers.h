#pragma once

// The pointer and drag events a component receives by implementing these interfaces. The event
// system finds them with dynamic_cast on the components of the object it targets: enter and
// exit go to each object entered or left, the others to the nearest object upwards from the
// hit that handles them.

namespace engine {

struct PointerEventData;

class IPointerEnterHandler {
public:
    static constexpr const char* kEventName = "OnPointerEnter";
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    static constexpr const char* kEventName = "OnPointerExit";
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IPointerDownHandler {
public:
    static constexpr const char* kEventName = "OnPointerDown";
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    static constexpr const char* kEventName = "OnPointerUp";
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    static constexpr const char* kEventName = "OnPointerClick";
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Sent at the press to the object that would be dragged, before any drag begins.
class IInitializePotentialDragHandler {
public:
    static constexpr const char* kEventName = "OnInitializePotentialDrag";
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

// Sent once the pointer has moved past the drag threshold. `data.position` is where the pointer
// was before the move that crossed it; the OnDrag sent right after, in the same frame, carries
// that move, so no movement is lost however few motion events the gesture has.
class IBeginDragHandler {
public:
    static constexpr const char* kEventName = "OnBeginDrag";
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    static constexpr const char* kEventName = "OnDrag";
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    static constexpr const char* kEventName = "OnEndDrag";
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Sent at the release of a drag to the object under the pointer.
class IDropHandler {
public:
    static constexpr const char* kEventName = "OnDrop";
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};

} // namespace engine
