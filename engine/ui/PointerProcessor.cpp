/*
 * Keeps one PointerEventData per pointer and drives it through hover, press, drag and release,
 * calling the matching handlers on scene objects along the way. Each Process call first forgets
 * pointers that ended in the previous call, then handles the touches, then the hovering mouse, and
 * last cancels pointers that were not reported. For a touch, Track refreshes position and raycast
 * before UpdateHover, Press, Drag or Release read them. Handlers may destroy objects, so targets
 * are held as Refs and looked up again between events.
 */
#include "engine/ui/PointerProcessor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

// Two presses on the same object closer than this count as a double click.
constexpr double kMultiClickSeconds = 0.3;

// Nearest object that is a or an ancestor of a and also b or an ancestor of b; null if the two
// share none.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->Parent()) {
        for (GameObject* y = b; y; y = y->Parent()) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

// Compares squared lengths to avoid a square root and includes the limit itself: with threshold 10
// a move of (6, 8) gives 100 >= 100 and counts. A negative threshold acts as 0.
bool PastThreshold(const PointerEventData& data, int threshold) {
    if (!data.useDragThreshold) {
        return true;
    }
    const float limit = static_cast<float>(std::max(threshold, 0));
    return (data.position - data.pressPosition).SqrMagnitude() >= limit * limit;
}

} // namespace

// The result points into the map, so it is good only until the pointer is erased by a later
// Process or ReleaseAll.
const PointerEventData* PointerProcessor::Find(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

void PointerProcessor::Process(const std::vector<Touch>& touches, const Options& options,
                               const Raycast& cast) {
    for (int id : m_ended) {
        m_pointers.erase(id);
    }
    m_ended.clear();

    std::set<int> seen;
    for (const Touch& touch : touches) {
        const int id = touch.fingerId;
        seen.insert(id);
        auto found = m_pointers.find(id);
        if (touch.phase == TouchPhase::Began && found != m_pointers.end()) {
            // A finger id reused before its release was seen: finish the old press first.
            Release(found->second, true);
            UpdateHover(found->second, nullptr);
            m_pointers.erase(found);
            found = m_pointers.end();
        }
        // Must be read before operator[] below, which creates the entry.
        const bool fresh = found == m_pointers.end();
        PointerEventData& data = m_pointers[id];
        data.pointerId = id;
        Track(data, touch.position, fresh, cast);
        switch (touch.phase) {
        case TouchPhase::Began:
            UpdateHover(data, data.pointerCurrentRaycast.gameObject.Get());
            Press(data);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // No press was recorded, so pointerDrag stays empty and later moves do not drag
            // either.
            if (fresh) {
                // Seen for the first time mid-gesture (the UI started late): only hover.
                UpdateHover(data, data.pointerCurrentRaycast.gameObject.Get());
                break;
            }
            UpdateHover(data, data.pointerCurrentRaycast.gameObject.Get());
            Drag(data, options.dragThreshold);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // Release comes before the hover is cleared, so up, click and end-drag handlers run
            // while the objects still count as hovered.
            Release(data, touch.phase == TouchPhase::Canceled);
            UpdateHover(data, nullptr);
            m_ended.push_back(id);
            break;
        }
    }

    // A touch suspends the mouse hover: the hover id then goes unseen, and the loop below sends
    // its exits and drops it.
    if (options.hover && touches.empty()) {
        const int id = EventSystem::kHoverPointerId;
        seen.insert(id);
        const bool fresh = m_pointers.find(id) == m_pointers.end();
        PointerEventData& data = m_pointers[id];
        data.pointerId = id;
        Track(data, *options.hover, fresh, cast);
        UpdateHover(data, data.pointerCurrentRaycast.gameObject.Get());
    }

    // Pointers that vanished without an end (input reset, hover switched off).
    std::vector<int> gone;
    for (auto& [id, data] : m_pointers) {
        if (!seen.count(id) && std::find(m_ended.begin(), m_ended.end(), id) == m_ended.end()) {
            Release(data, true);
            UpdateHover(data, nullptr);
            // Erasing here would invalidate the loop's iterator, so ids are collected first.
            gone.push_back(id);
        }
    }
    for (int id : gone) {
        m_pointers.erase(id);
    }
}

// Everything ends as canceled, so no click or drop is sent.
void PointerProcessor::ReleaseAll() {
    for (auto& [id, data] : m_pointers) {
        Release(data, true);
        UpdateHover(data, nullptr);
    }
    m_pointers.clear();
    m_ended.clear();
}

void PointerProcessor::Track(PointerEventData& data, Vector2 position, bool fresh,
                             const Raycast& cast) {
    // A fresh entry has no earlier position; without this a first touch at (400, 300) would report
    // a delta of (400, 300).
    data.delta = fresh ? Vector2() : position - data.position;
    data.position = position;
    data.used = false;
    data.pointerCurrentRaycast = cast(position);
}

void PointerProcessor::Press(PointerEventData& data) {
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    data.eligibleForClick = true;
    data.delta = Vector2();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object with only a click handler still has to become pointerPress, as Release clicks
    // nothing else.
    if (!pressed) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    }
    const double now = Time::UnscaledTime();
    if (pressed && data.lastPress.Get() == pressed && now - data.clickTime < kMultiClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    // The drag target is fixed at press time, so the drag stays with it when the pointer moves
    // off.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag,
            [&data](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void PointerProcessor::Drag(PointerEventData& data, int threshold) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) {
        return;
    }
    // Pressed at (100, 100) and moved from (104, 100) to (115, 100) with threshold 10: begin-drag
    // sees (104, 100) and zero delta, then OnDrag sees (115, 100) and delta (11, 0).
    if (!data.dragging && PastThreshold(data, threshold)) {
        // Begin-drag sees the pointer where it was before this move, and the drag below carries
        // the move, so a flick that crosses the threshold in one motion event is not lost.
        const Vector2 position = data.position;
        const Vector2 delta = data.delta;
        data.position = position - delta;
        data.delta = Vector2();
        ExecuteEvents::Execute<IBeginDragHandler>(
            drag, [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.position = position;
        data.delta = delta;
        data.dragging = true;
        // A drag is never a click; a press on another object than the dragged one ends here.
        data.eligibleForClick = false;
        // The press is cleared so that Release does not send a second up. When the pressed object
        // is itself the dragged one, it keeps the press and gets its up on release.
        if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(
                pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
    }
    if (data.dragging) {
        if (GameObject* target = data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IDragHandler>(target,
                                                 [&data](IDragHandler& h) { h.OnDrag(data); });
        }
    }
}

// Handlers see a fixed order: up, then click or drop, then end-drag. Canceling skips only the
// click and drop.
void PointerProcessor::Release(PointerEventData& data, bool canceled) {
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* pressed = data.pointerPress.Get();
    if (pressed) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Read again because the up handler may have destroyed the object. A click also needs the
    // click handler under the release point to be the pressed object, so pressing a button and
    // letting go beside it sends none.
    pressed = data.pointerPress.Get();
    if (!canceled && pressed && pressed == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (!canceled && data.dragging && data.pointerDrag) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit,
                                                      [&data](IDropHandler& h) { h.OnDrop(data); });
    }
    if (data.dragging) {
        if (GameObject* drag = data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IEndDragHandler>(
                drag, [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    data.lastPress = data.pointerPress;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.dragging = false;
    data.pointerDrag.Reset();
}

void PointerProcessor::UpdateHover(PointerEventData& data, GameObject* target) {
    GameObject* previous = data.pointerEnter.Get();
    // A null target falls through even when previous is null, since objects may still be hovered
    // after the pointerEnter object was destroyed.
    if (previous == target && target) {
        return;
    }
    auto leave = [&data](GameObject* object) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            object, [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
        std::erase_if(data.hovered,
                      [object](const Ref<GameObject>& ref) { return ref.Get() == object || !ref; });
    };
    if (!target || !previous) {
        // Leave everything still hovered (the previous object may be gone).
        std::vector<Ref<GameObject>> hovered = data.hovered;
        // Iterates a copy because leave erases from data.hovered; the last entered goes first.
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it) {
            if (GameObject* object = it->Get()) {
                leave(object);
            }
        }
        data.hovered.clear();
        data.pointerEnter.Reset();
        if (!target) {
            return;
        }
    }
    // Ancestors shared by both stay hovered: from Panel/Button/Label to Panel/Button/Icon only
    // Label exits and only Icon enters.
    GameObject* root = previous ? CommonRoot(previous, target) : nullptr;
    if (previous) {
        for (GameObject* object = previous; object && object != root;) {
            // Saved before the exit handlers run, as they may destroy or reparent the object.
            Ref<GameObject> parent(object->Parent());
            leave(object);
            object = parent.Get();
        }
    }
    data.pointerEnter = target;
    // The path is fixed before enter handlers run, which may change the hierarchy; objects
    // destroyed meanwhile are skipped.
    std::vector<Ref<GameObject>> chain;
    for (GameObject* object = target; object && object != root; object = object->Parent()) {
        chain.emplace_back(object);
    }
    for (const Ref<GameObject>& ref : chain) {
        if (GameObject* object = ref.Get()) {
            data.hovered.push_back(ref);
            ExecuteEvents::Execute<IPointerEnterHandler>(
                object, [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        }
    }
}

} // namespace engine
