#pragma once

#include "engine/core/EngineModule.h"
#include "engine/input/ButtonTracker.h"
#include "engine/input/TouchTracker.h"
#include "engine/math/Vector2.h"
#include "engine/render/CallbackList.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

enum class MouseAction { Down, Move, Up };

// Input of one app. It owns SDL's event polling: every event goes first to the subscribers
// (the audio layer listens for devices there), then to the window notices (focus, minimise,
// close), the touch list, the mouse buttons and the keys. SDL's synthetic mouse-from-touch and
// touch-from-mouse events are switched off and filtered; instead the left mouse button acts as
// finger 0 while no finger is down, and finger 0 drives the mouse queries as on a phone.
// Tests inject touches, mouse and keys; injected events enter at the input step of a frame.
class InputModule : public EngineModule {
public:
    static constexpr int kMaxFramesAhead = 100000;

    InputModule() = default;
    ~InputModule() override;

    static InputModule* Current();

    void OnAppStart(App& app) override;
    void PollInput(App& app) override;
    void OnAppShutdown(App& app) override;

    int SubscribeEvents(std::function<void(const SDL_Event&)> subscriber);
    void UnsubscribeEvents(int id);
    // Handles one SDL event as if it had been polled (without the subscribers).
    void HandleEvent(const SDL_Event& event);

    const std::vector<Touch>& Touches() const { return m_touches.Touches(); }
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const;
    // SDL key codes (SDLK_ESCAPE, ...). The system back button counts as SDLK_ESCAPE.
    bool GetKeyDown(int key) const { return m_keys.Down(key); }
    bool GetKey(int key) const { return m_keys.Held(key); }
    bool GetKeyUp(int key) const { return m_keys.Up(key); }

    // Injection. `finger` names an injected finger (0, 1, ...); framesFromNow 0 enters at the
    // next frame's input step, 1 at the one after, and so on. Ended and Canceled need the
    // finger down; Stationary is ignored.
    void InjectTouch(TouchPhase phase, int finger, Vector2 screen, int framesFromNow = 0);
    void InjectMouse(MouseAction action, int button, Vector2 screen, int framesFromNow = 0);
    void InjectKey(int key, bool pressed, int framesFromNow = 0);

private:
    struct Scheduled {
        std::uint64_t poll = 0;
        std::function<void()> apply;
    };
    void Schedule(int framesFromNow, std::function<void()> apply);
    void MouseButton(int button, bool pressed, Vector2 position);
    void MouseMoved(Vector2 position);
    void LoseFocus();
    Vector2 FromWindow(std::uint32_t windowId, int x, int y) const;
    Vector2 FromNormalized(float x, float y) const;
    void MirrorFingerZero();

    bool m_eventsStarted = false;
    bool m_minimized = false;
    std::uint64_t m_polls = 0;
    CallbackList<void(const SDL_Event&)> m_subscribers;
    std::vector<Scheduled> m_scheduled;
    TouchTracker m_touches;
    ButtonTracker m_mouse;
    ButtonTracker m_keys;
    Vector2 m_mousePosition;
    // Finger 0 of a real touch, mirrored into the mouse queries this frame.
    bool m_fingerDrivesMouse = false;
    TouchPhase m_fingerPhase = TouchPhase::Began;
    Vector2 m_fingerPosition;
};

} // namespace engine
