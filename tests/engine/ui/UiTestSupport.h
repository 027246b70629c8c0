/*
 * Builds small rect hierarchies under a raycasting canvas, feeds touches to the current input
 * module and records the pointer events that handlers receive. A test makes a canvas, hangs boxes
 * or images from it, adds a recorder and then injects touches. Tap and Drag step the harness after
 * each touch, while Press, MoveTo and Release only inject, so their caller must do the stepping.
 * An InputModule must be current before any touch helper runs.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputModule.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

// Writes every pointer event it receives into a shared log as "<tag>:<event>".
class EventRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
    ENGINE_OBJECT(EventRecorder, Component, "engine::test::EventRecorder")
public:
    // Starts as a log of its own. Assign one pointer to several recorders to get their events in a
    // single list that keeps the order across objects. It must not be null, because Note writes
    // through it.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::string tag;
    // A copy of the latest event's data, so a test can still inspect it after the callback has
    // returned. Each new event overwrites it.
    PointerEventData lastData;

    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnPointerEnter(PointerEventData& d) override { Note("enter", d); }
    void OnPointerExit(PointerEventData& d) override { Note("exit", d); }
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }

private:
    void Note(const char* event, PointerEventData& data) {
        log->push_back(tag + ":" + event);
        lastData = data;
    }
};

// Only clicks and presses; no drag handlers, so drags go to a parent.
class ClickRecorder : public Component, public IPointerDownHandler, public IPointerClickHandler {
    ENGINE_OBJECT(ClickRecorder, Component, "engine::test::ClickRecorder")
public:
    // Entries have the same format as EventRecorder's, so both kinds of recorder can write to one
    // log.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::string tag;
    void OnPointerDown(PointerEventData&) override { log->push_back(tag + ":down"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(tag + ":click"); }
};

// The object must have been created with TransformKind::Rect. For any other transform the cast
// gives null and there is nothing to refer to.
inline RectTransform& RectOf(GameObject& object) {
    return *dynamic_cast<RectTransform*>(&object.GetTransform());
}

// A root overlay canvas with a raycaster.
inline GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* object = GameObject::Create(name, nullptr, TransformKind::Rect);
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<GraphicRaycaster>();
    return object;
}

// A rectangle anchored at its parent's lower-left corner: `min` is its lower-left corner.
inline GameObject* MakeBox(const std::string& name, Transform& parent, Vector2 min, Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent, TransformKind::Rect);
    // With min {10, 20} and size {30, 40} the box covers x 10 to 40 and y 20 to 60, counted from
    // the parent's corner.
    RectOf(*object).SetLayout({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, min, size);
    return object;
}

inline Image* MakeImageBox(const std::string& name, Transform& parent, Vector2 min, Vector2 size,
                           Color color = Color::White()) {
    GameObject* object = MakeBox(name, parent, min, size);
    Image* image = object->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

// Asks for the current module on every call instead of keeping it, so a test never reaches a
// module left from an earlier one.
inline InputModule& Input() {
    return *InputModule::Current();
}

inline void Press(Vector2 point, int finger = 0) {
    Input().InjectTouch(TouchPhase::Began, finger, point);
}
inline void MoveTo(Vector2 point, int finger = 0) {
    Input().InjectTouch(TouchPhase::Moved, finger, point);
}
inline void Release(Vector2 point, int finger = 0) {
    Input().InjectTouch(TouchPhase::Ended, finger, point);
}

// Press, one frame, release, one frame.
inline void Tap(testing::Harness& harness, Vector2 point, int finger = 0) {
    Press(point, finger);
    harness.Step();
    Release(point, finger);
    harness.Step();
}

// Press at `from`, move in `steps` frames to `to`, release there.
inline void Drag(testing::Harness& harness, Vector2 from, Vector2 to, int steps = 5,
                 int finger = 0) {
    Press(from, finger);
    harness.Step();
    // Starts at 1 because the press already covered `from`, and ends at fraction 1, exactly on
    // `to`. From x 0 to 100 in 5 steps the moves are 20, 40, 60, 80 and 100. With 0 steps no move
    // is sent and the release alone happens at `to`.
    for (int i = 1; i <= steps; ++i) {
        MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), finger);
        harness.Step();
    }
    Release(to, finger);
    harness.Step();
}

// A test-case name from a case's description ("long move drags" -> "long_move_drags").
template <typename Info>
std::string CaseName(const Info& info) {
    std::string name = info.param.name;
    // std::isalnum is undefined for negative values, hence the cast to unsigned char. Names that
    // differ only in punctuation become equal ("a-b" and "a b" both give "a_b"), and googletest
    // needs unique names within a suite.
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Returns the entries so far and leaves the log empty. The vector object itself stays in place, so
// recorders sharing it go on writing, and the next call returns only what came since.
inline std::vector<std::string> Take(std::vector<std::string>& log) {
    std::vector<std::string> out;
    out.swap(log);
    return out;
}

} // namespace engine::test
