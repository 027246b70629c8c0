/*
 * Builds the list of touches for each frame from queued pointer events. BeginFrame removes touches
 * that ended in the previous frame, resets the others to Stationary and then applies the queue in
 * order. An event that would hide a phase from the frame is deferred, and later events of its
 * source wait behind it. m_touches and m_sources run in parallel: the source at an index belongs
 * to the touch at the same index, so both must be changed together.
 */
#include "engine/input/TouchTracker.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

bool TouchTracker::Queue(const PointerEvent& event) {
    // A full queue refuses the new event and keeps the older ones.
    if (m_queue.size() >= kMaxQueued) {
        Log::Warning("[Input] too many pointer events waiting; one was dropped");
        return false;
    }
    m_queue.push_back(event);
    return true;
}

void TouchTracker::BeginFrame() {
    // Runs backwards so that erasing an entry does not shift those still to be checked.
    for (std::size_t i = m_touches.size(); i-- > 0;) {
        if (IsOver(m_touches[i].phase)) {
            m_touches.erase(m_touches.begin() + static_cast<std::ptrdiff_t>(i));
            m_sources.erase(m_sources.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (Touch& touch : m_touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::Zero();
    }
    std::deque<PointerEvent> pending;
    pending.swap(m_queue);
    std::set<std::int64_t> waiting;
    for (const PointerEvent& event : pending) {
        // For a waiting source Apply is not even called, which keeps its events in order. Down,
        // move and up queued together give Began at the moved position in one frame and Ended in
        // the next.
        if (waiting.count(event.source) != 0 || Apply(event) == Outcome::Deferred) {
            waiting.insert(event.source);
            m_queue.push_back(event);
        }
    }
}

// Applied means that the event is used up, even when it had no effect; Deferred asks BeginFrame to
// keep it for the next frame.
TouchTracker::Outcome TouchTracker::Apply(const PointerEvent& event) {
    const int index = FindActive(event.source);
    switch (event.action) {
    case PointerAction::Down: {
        if (index >= 0) {
            // A repeated down of a finger that is down only moves it.
            return Apply({PointerAction::Move, event.source, event.position});
        }
        // The ended touch is still listed this frame, so a new touch of the same source waits
        // until it is gone.
        if (EndedThisFrame(event.source)) {
            return Outcome::Deferred;
        }
        // A mouse press is dropped while a finger is down. Its later moves and release then find
        // no active touch and are dropped too.
        if (event.source == kMouseSource && HasFingerTouch()) {
            return Outcome::Applied;
        }
        if (static_cast<int>(m_touches.size()) >= kMaxTouches) {
            return Outcome::Applied;
        }
        Touch touch;
        touch.fingerId = LowestFreeFingerId();
        touch.position = event.position;
        touch.phase = TouchPhase::Began;
        m_touches.push_back(touch);
        m_sources.push_back(event.source);
        return Outcome::Applied;
    }
    case PointerAction::Move: {
        if (index < 0) {
            return Outcome::Applied;
        }
        Touch& touch = m_touches[static_cast<std::size_t>(index)];
        // In its first frame a touch only changes position, keeping phase Began and a zero delta.
        // Later moves add up: x going from 10 to 13 to 18 in one frame gives a delta of 8.
        if (touch.phase != TouchPhase::Began && event.position != touch.position) {
            touch.deltaPosition += event.position - touch.position;
            touch.phase = TouchPhase::Moved;
        }
        touch.position = event.position;
        return Outcome::Applied;
    }
    case PointerAction::Up:
    case PointerAction::Cancel: {
        if (index < 0) {
            return Outcome::Applied;
        }
        Touch& touch = m_touches[static_cast<std::size_t>(index)];
        // A release waits one frame, so that Began is seen before Ended or Canceled replaces it.
        if (touch.phase == TouchPhase::Began) {
            return Outcome::Deferred;
        }
        if (event.action == PointerAction::Up) {
            // The way to the release point still counts as movement; a cancel leaves position and
            // delta alone.
            touch.deltaPosition += event.position - touch.position;
            touch.position = event.position;
            touch.phase = TouchPhase::Ended;
        } else {
            touch.phase = TouchPhase::Canceled;
        }
        return Outcome::Applied;
    }
    }
    return Outcome::Applied;
}

// Only queues the cancels, so the touches remain listed as they are until the next BeginFrame.
void TouchTracker::CancelAll() {
    for (std::size_t i = 0; i < m_touches.size(); ++i) {
        if (!IsOver(m_touches[i].phase)) {
            m_queue.push_back({PointerAction::Cancel, m_sources[i], m_touches[i].position});
        }
    }
}

void TouchTracker::Reset() {
    m_touches.clear();
    m_sources.clear();
    m_queue.clear();
}

// Also finds touches that ended this frame, as they are still listed. An id that is not listed
// gives 0.
std::int64_t TouchTracker::SourceOf(int fingerId) const {
    for (std::size_t i = 0; i < m_touches.size(); ++i) {
        if (m_touches[i].fingerId == fingerId) {
            return m_sources[i];
        }
    }
    return 0;
}

bool TouchTracker::HasFingerTouch() const {
    for (std::size_t i = 0; i < m_touches.size(); ++i) {
        if (m_sources[i] != kMouseSource && !IsOver(m_touches[i].phase)) {
            return true;
        }
    }
    return false;
}

int TouchTracker::FindActive(std::int64_t source) const {
    for (std::size_t i = 0; i < m_touches.size(); ++i) {
        if (m_sources[i] == source && !IsOver(m_touches[i].phase)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool TouchTracker::EndedThisFrame(std::int64_t source) const {
    for (std::size_t i = 0; i < m_touches.size(); ++i) {
        if (m_sources[i] == source && IsOver(m_touches[i].phase)) {
            return true;
        }
    }
    return false;
}

// Touches that ended this frame still occupy their number. With 0 and 2 listed the result is 1.
int TouchTracker::LowestFreeFingerId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(m_touches.begin(), m_touches.end(),
                                      [id](const Touch& touch) { return touch.fingerId == id; });
        if (!used) {
            return id;
        }
    }
}

} // namespace engine
