/*
 * Turns queued presses and releases into down, held and up flags that stay fixed for a frame.
 * BeginFrame clears the previous edges and then applies the waiting changes; one that would put
 * both edges of a button into the same frame goes back into the queue.
 */
#include "engine/input/ButtonTracker.h"

#include <set>

namespace engine {

void ButtonTracker::Queue(int button, bool pressed) {
    if (m_queue.size() < kMaxQueued) {
        m_queue.push_back({button, pressed});
    }
}

void ButtonTracker::BeginFrame() {
    for (auto& [button, state] : m_states) {
        state.down = false;
        state.up = false;
    }
    std::deque<Change> pending;
    pending.swap(m_queue);
    // Once a change of a button is put back, its later changes must wait behind it, or they would
    // overtake it.
    std::set<int> waiting;
    for (const Change& change : pending) {
        if (waiting.count(change.button) != 0) {
            m_queue.push_back(change);
            continue;
        }
        State& state = m_states[change.button];
        if (change.pressed == state.held) {
            continue; // key repeat, or a release of a button that is not held
        }
        // Press, release, press queued together show as down, up and down over three frames.
        if (change.pressed ? state.up : state.down) {
            waiting.insert(change.button);
            m_queue.push_back(change);
            continue;
        }
        state.held = change.pressed;
        (change.pressed ? state.down : state.up) = true;
    }
}

void ButtonTracker::ReleaseAll() {
    for (const auto& [button, state] : m_states) {
        if (state.held) {
            m_queue.push_back({button, false});
        }
    }
}

void ButtonTracker::Reset() {
    m_states.clear();
    m_queue.clear();
}

const ButtonTracker::State& ButtonTracker::Find(int button) const {
    static const State kNone;
    const auto it = m_states.find(button);
    return it == m_states.end() ? kNone : it->second;
}

} // namespace engine
