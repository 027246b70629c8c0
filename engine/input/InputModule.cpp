/*
 * Collects SDL events and injected input once per frame and turns them into touch, mouse and key
 * states. PollInput first drains SDL, then runs the injections that are due; both only queue
 * changes in the three trackers, whose BeginFrame then makes them visible together. Last, finger 0
 * is mirrored into the mouse state that the queries read. Left mouse presses are also queued as
 * touches, so a single pointer path serves both devices.
 */
#include "engine/input/InputModule.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {

// The constant exists for the side effect of its initialiser, which registers the factory during
// static initialisation.
[[maybe_unused]] const bool kRegistered =
    EngineModules::Register("input", 10, [] { return std::make_unique<InputModule>(); });

// Injected fingers and SDL fingers never share a source.
constexpr std::int64_t kInjectedFingerBase = std::int64_t{1} << 62;

std::int64_t SdlFingerSource(SDL_TouchID device, SDL_FingerID finger) {
    // Two devices may report the same finger id, so the device is mixed in. The product is formed
    // before the xor, and unsigned arithmetic lets it wrap without undefined behaviour.
    const auto mixed =
        static_cast<std::uint64_t>(device) * 1000003u ^ static_cast<std::uint64_t>(finger);
    // Keeps bits 0 to 61, so the result is not negative and stays below kInjectedFingerBase, which
    // is bit 62.
    return static_cast<std::int64_t>(mixed & ((std::uint64_t{1} << 62) - 1));
}

// SDL numbers buttons 1 left, 2 middle, 3 right; the engine 0 left, 1 right, 2 middle.
int EngineButton(std::uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // Further buttons keep their SDL number: 4 stays 4.
        return sdlButton;
    }
}

bool IsTouching(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved ||
           phase == TouchPhase::Stationary;
}

} // namespace

// Covers a module destroyed without OnAppShutdown. SDL counts subsystem starts, so the flag makes
// sure that each successful start is matched by one quit.
InputModule::~InputModule() {
    if (m_eventsStarted) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
}

InputModule* InputModule::Current() {
    App* app = App::Current();
    return app ? app->Module<InputModule>() : nullptr;
}

void InputModule::OnAppStart(App&) {
    // Both hints are set before the subsystem starts. HandleEvent still filters synthetic events
    // by their device id.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // After a failure the module goes on without SDL events; PollInput skips the polling, but
    // injected input still works.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::ErrorF("[Input] SDL events are not available: {}", SDL_GetError());
        return;
    }
    m_eventsStarted = true;
    // A previous app of this process may have left events behind.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void InputModule::OnAppShutdown(App&) {
    // Everything that could reach into the next run is dropped here: subscribers, injections not
    // yet due and the states of all three trackers.
    m_subscribers.Clear();
    m_scheduled.clear();
    m_touches.Reset();
    m_mouse.Reset();
    m_keys.Reset();
    if (m_eventsStarted) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        m_eventsStarted = false;
    }
}

int InputModule::SubscribeEvents(std::function<void(const SDL_Event&)> subscriber) {
    return m_subscribers.Add(std::move(subscriber));
}

void InputModule::UnsubscribeEvents(int id) {
    m_subscribers.Remove(id);
}

void InputModule::PollInput(App&) {
    // Counted before anything else, because Schedule numbers the next poll as m_polls + 1 and the
    // comparison below relies on it.
    ++m_polls;
    if (m_eventsStarted) {
        SDL_Event event;
        while (SDL_PollEvent(&event) == 1) {
            m_subscribers.Invoke("[Input] event", static_cast<const SDL_Event&>(event));
            HandleEvent(event);
        }
    }
    // Injected events in the order they were injected.
    std::vector<Scheduled> due;
    // Entries that are not due keep their relative order, so injections for the same later frame
    // still run in the order they were made.
    std::vector<Scheduled> later;
    for (Scheduled& entry : m_scheduled) {
        (entry.poll <= m_polls ? due : later).push_back(std::move(entry));
    }
    m_scheduled = std::move(later);
    for (const Scheduled& entry : due) {
        entry.apply();
    }
    // The trackers start their frame only after SDL and injected events are queued; done earlier,
    // this frame's input would show one frame late. MirrorFingerZero reads the resulting touch
    // list and so has to come last.
    m_touches.BeginFrame();
    m_mouse.BeginFrame();
    m_keys.BeginFrame();
    MirrorFingerZero();
}

void InputModule::MirrorFingerZero() {
    m_fingerDrivesMouse = false;
    for (const Touch& touch : m_touches.Touches()) {
        // Finger 0 may be the left mouse button itself, listed as a touch. That one is skipped, so
        // the mouse queries keep reading m_mouse.
        if (touch.fingerId == 0 && m_touches.SourceOf(0) != TouchTracker::kMouseSource) {
            m_fingerDrivesMouse = true;
            m_fingerPhase = touch.phase;
            m_fingerPosition = touch.position;
            // Also stored as the plain mouse position, so that the pointer stays where the finger
            // lifted once the touch is no longer listed.
            m_mousePosition = touch.position;
        }
    }
}

// Input events are only queued here and show after the next BeginFrame, while quit, focus and
// pause notices reach the app at once. The app may be null, as the method can also be called from
// outside PollInput.
void InputModule::HandleEvent(const SDL_Event& event) {
    App* app = App::Current();
    switch (event.type) {
    case SDL_QUIT:
        if (app) {
            app->Quit();
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            if (app) {
                app->Quit();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (app) {
                app->SetFocused(true);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            LoseFocus();
            if (app) {
                app->SetFocused(false);
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m_minimized = true;
            if (app) {
                app->SetPaused(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Only a window that was minimised before resumes the app. Maximising a normal window
            // also arrives here and must not lift a pause that has another cause.
            if (m_minimized && app) {
                app->SetPaused(false);
            }
            m_minimized = false;
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        if (app) {
            app->SetPaused(true);
        }
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (app) {
            app->SetPaused(false);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            break; // a touch SDL made up from the mouse
        }
        const PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Down
                                     : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                  : PointerAction::Move;
        m_touches.Queue({action, SdlFingerSource(event.tfinger.touchId, event.tfinger.fingerId),
                         FromNormalized(event.tfinger.x, event.tfinger.y)});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            break; // a click SDL made up from a touch
        }
        MouseButton(EngineButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                    FromWindow(event.button.windowID, event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        MouseMoved(FromWindow(event.motion.windowID, event.motion.x, event.motion.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Repeats of a held key carry no new change and would only fill the queue.
        if (event.key.repeat != 0) {
            break;
        }
        const SDL_Keycode key =
            event.key.keysym.sym == SDLK_AC_BACK ? SDLK_ESCAPE : event.key.keysym.sym;
        m_keys.Queue(static_cast<int>(key), event.type == SDL_KEYDOWN);
        break;
    }
    default:
        break;
    }
}

// Each button goes to the mouse tracker, but only the left one also becomes a touch, under the
// fixed source kMouseSource.
void InputModule::MouseButton(int button, bool pressed, Vector2 position) {
    m_mousePosition = position;
    m_mouse.Queue(button, pressed);
    if (button == 0) {
        m_touches.Queue({pressed ? PointerAction::Down : PointerAction::Up,
                         TouchTracker::kMouseSource, position});
    }
}

void InputModule::MouseMoved(Vector2 position) {
    m_mousePosition = position;
    // Moves of a mouse that is no touch are dropped by the tracker.
    m_touches.Queue({PointerAction::Move, TouchTracker::kMouseSource, position});
}

// The releases may go to another window once focus is lost, so touches are cancelled and held
// buttons and keys are queued for release.
void InputModule::LoseFocus() {
    m_touches.CancelAll();
    m_mouse.ReleaseAll();
    m_keys.ReleaseAll();
}

// Converts window points with a top-left origin to screen pixels with a bottom-left origin. With
// an 800x600 window and a 1600x1200 screen, (100, 50) becomes (200, 1100). Without a known window
// the scale stays 1.
Vector2 InputModule::FromWindow(std::uint32_t windowId, int x, int y) const {
    const float screenWidth = static_cast<float>(Screen::Width());
    const float screenHeight = static_cast<float>(Screen::Height());
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // High-DPI windows have more pixels than window points.
    if (SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            scaleX = screenWidth / static_cast<float>(w);
            scaleY = screenHeight / static_cast<float>(h);
        }
    }
    return {static_cast<float>(x) * scaleX, screenHeight - static_cast<float>(y) * scaleY};
}

// SDL gives finger positions as fractions from the top left: y 0.25 on a screen 1000 pixels high
// becomes 750.
Vector2 InputModule::FromNormalized(float x, float y) const {
    return {x * static_cast<float>(Screen::Width()),
            (1.0f - y) * static_cast<float>(Screen::Height())};
}

// While finger 0 drives the mouse, its phase answers for button 0 in all three queries; other
// buttons still come from m_mouse.
bool InputModule::GetMouseButtonDown(int button) const {
    if (button == 0 && m_fingerDrivesMouse) {
        return m_fingerPhase == TouchPhase::Began;
    }
    return m_mouse.Down(button);
}

bool InputModule::GetMouseButton(int button) const {
    if (button == 0 && m_fingerDrivesMouse) {
        return IsTouching(m_fingerPhase);
    }
    return m_mouse.Held(button);
}

bool InputModule::GetMouseButtonUp(int button) const {
    if (button == 0 && m_fingerDrivesMouse) {
        // A cancelled finger counts as a release too, so code that waits for the button to go up
        // is not left hanging.
        return !IsTouching(m_fingerPhase);
    }
    return m_mouse.Up(button);
}

Vector2 InputModule::MousePosition() const {
    return m_fingerDrivesMouse ? m_fingerPosition : m_mousePosition;
}

void InputModule::Schedule(int framesFromNow, std::function<void()> apply) {
    const int ahead = std::clamp(framesFromNow, 0, kMaxFramesAhead);
    // After poll 7, an offset of 0 gives poll 8, which is the next PollInput. Negative offsets are
    // treated as 0.
    m_scheduled.push_back({m_polls + 1 + static_cast<std::uint64_t>(ahead), std::move(apply)});
}

void InputModule::InjectTouch(TouchPhase phase, int finger, Vector2 screen, int framesFromNow) {
    PointerAction action;
    switch (phase) {
    case TouchPhase::Began:
        action = PointerAction::Down;
        break;
    case TouchPhase::Moved:
        action = PointerAction::Move;
        break;
    case TouchPhase::Ended:
        action = PointerAction::Up;
        break;
    case TouchPhase::Canceled:
        action = PointerAction::Cancel;
        break;
    default:
        return;
    }
    // Negative finger numbers count as finger 0. The offset keeps the source apart from the masked
    // SDL ones.
    const std::int64_t source = kInjectedFingerBase + std::max(finger, 0);
    // The event joins the queue when its poll comes, not now, so it keeps its place among the SDL
    // events of that frame.
    Schedule(framesFromNow, [this, action, source, screen] {
        m_touches.Queue({action, source, screen});
    });
}

// Uses the same helpers as real mouse events, so an injected left press creates a touch as well.
void InputModule::InjectMouse(MouseAction action, int button, Vector2 screen, int framesFromNow) {
    Schedule(framesFromNow, [this, action, button, screen] {
        if (action == MouseAction::Move) {
            MouseMoved(screen);
        } else {
            MouseButton(button, action == MouseAction::Down, screen);
        }
    });
}

void InputModule::InjectKey(int key, bool pressed, int framesFromNow) {
    Schedule(framesFromNow, [this, key, pressed] { m_keys.Queue(key, pressed); });
}

} // namespace engine
