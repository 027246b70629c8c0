#pragma once

#include "engine/input/Touch.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

enum class PointerAction { Down, Move, Up, Cancel };

// A raw pointer event: a finger (or the mouse acting as one), identified by its source.
struct PointerEvent {
    PointerAction action = PointerAction::Down;
    std::int64_t source = 0;
    Vector2 position;
};

// Turns pointer events into the per-frame touch list. Each frame shows at most one phase per
// finger, so an event that would hide one (a finger lifted in the frame it went down, or put
// down again in the frame it lifted) waits, with the rest of that finger's events, for the
// next frame. Nothing is lost and nothing is reported twice.
class TouchTracker {
public:
    static constexpr int kMaxTouches = 16;
    static constexpr std::size_t kMaxQueued = 4096;
    // The mouse's source: it becomes a touch only while no other finger is down.
    static constexpr std::int64_t kMouseSource = -1;

    // False (event dropped) when too many are waiting.
    bool Queue(const PointerEvent& event);
    void BeginFrame();
    // Every listed touch is cancelled at the next frame (window focus lost).
    void CancelAll();
    void Reset();

    const std::vector<Touch>& Touches() const { return m_touches; }
    // The source of a listed touch, or 0.
    std::int64_t SourceOf(int fingerId) const;
    bool HasFingerTouch() const;

private:
    enum class Outcome { Applied, Deferred };
    Outcome Apply(const PointerEvent& event);
    int FindActive(std::int64_t source) const;
    bool EndedThisFrame(std::int64_t source) const;
    int LowestFreeFingerId() const;

    std::vector<Touch> m_touches;
    std::vector<std::int64_t> m_sources;
    std::deque<PointerEvent> m_queue;
};

} // namespace engine
