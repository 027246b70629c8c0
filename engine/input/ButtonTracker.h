#pragma once

#include <deque>
#include <map>

namespace engine {

// Pressed, held and released states of buttons or keys per frame. A press and release in the
// same frame show as pressed in that frame and released in the next.
class ButtonTracker {
public:
    static constexpr std::size_t kMaxQueued = 1024;

    void Queue(int button, bool pressed);
    void BeginFrame();
    // Every held button is released at the next frame (window focus lost).
    void ReleaseAll();
    void Reset();

    bool Down(int button) const { return Find(button).down; }
    bool Held(int button) const { return Find(button).held; }
    bool Up(int button) const { return Find(button).up; }

private:
    struct State {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Change {
        int button;
        bool pressed;
    };
    const State& Find(int button) const;

    std::map<int, State> m_states;
    std::deque<Change> m_queue;
};

} // namespace engine
