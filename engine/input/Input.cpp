/*
 * A static front for the InputModule of the current app, looked up afresh on every call that needs
 * it, so no state is kept here. Without a module the queries return false, zero or empty values,
 * while injections are dropped with a warning. The variants that take a world point project it
 * first and then follow the same path as screen points.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

InputModule* Module() {
    return InputModule::Current();
}

// The queries use Module() and stay silent when no app runs; injections come through here so that
// a test that runs too early shows up in the log.
InputModule* ModuleForInjection() {
    InputModule* module = Module();
    if (!module) {
        Log::Warning("[Input] injection without a running app is ignored");
    }
    return module;
}

// Runs at the time of the injection call, not when the event falls due: a camera that moves in
// between does not change the injected point. The depth in z is dropped.
Vector2 ScreenPointOf(const Camera& camera, const Vector3& world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

} // namespace

int Input::TouchCount() {
    InputModule* module = Module();
    return module ? static_cast<int>(module->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputModule* module = Module();
    // Negative indices are refused here, before the cast to size_t below would turn them into huge
    // ones.
    if (!module || index < 0 || index >= static_cast<int>(module->Touches().size())) {
        return {};
    }
    return module->Touches()[static_cast<std::size_t>(index)];
}

// Returns a copy, so the caller's list does not change when the next frame updates the touches.
std::vector<Touch> Input::Touches() {
    InputModule* module = Module();
    return module ? module->Touches() : std::vector<Touch>{};
}

bool Input::TouchSupported() {
    // Asks SDL directly and needs no module.
    return SDL_GetNumTouchDevices() > 0;
}

bool Input::GetMouseButtonDown(int button) {
    InputModule* module = Module();
    return module && module->GetMouseButtonDown(button);
}

bool Input::GetMouseButton(int button) {
    InputModule* module = Module();
    return module && module->GetMouseButton(button);
}

bool Input::GetMouseButtonUp(int button) {
    InputModule* module = Module();
    return module && module->GetMouseButtonUp(button);
}

Vector3 Input::MousePosition() {
    InputModule* module = Module();
    return module ? Vector3(module->MousePosition()) : Vector3();
}

bool Input::GetKeyDown(int key) {
    InputModule* module = Module();
    return module && module->GetKeyDown(key);
}

bool Input::GetKey(int key) {
    InputModule* module = Module();
    return module && module->GetKey(key);
}

bool Input::GetKeyUp(int key) {
    InputModule* module = Module();
    return module && module->GetKeyUp(key);
}

void Input::InjectTouch(TouchPhase phase, int finger, Vector2 screen, int framesFromNow) {
    if (InputModule* module = ModuleForInjection()) {
        module->InjectTouch(phase, finger, screen, framesFromNow);
    }
}

void Input::InjectTouchAtWorld(TouchPhase phase, int finger, const Camera& camera,
                               const Vector3& world, int framesFromNow) {
    InjectTouch(phase, finger, ScreenPointOf(camera, world), framesFromNow);
}

void Input::InjectTap(int finger, Vector2 screen, int framesFromNow) {
    InjectTouch(TouchPhase::Began, finger, screen, framesFromNow);
    // With framesFromNow 3, the touch begins at offset 3 and ends at offset 4. Without a module
    // each of the two calls logs its own warning.
    InjectTouch(TouchPhase::Ended, finger, screen, framesFromNow + 1);
}

void Input::InjectMouse(MouseAction action, int button, Vector2 screen, int framesFromNow) {
    if (InputModule* module = ModuleForInjection()) {
        module->InjectMouse(action, button, screen, framesFromNow);
    }
}

void Input::InjectMouseAtWorld(MouseAction action, int button, const Camera& camera,
                               const Vector3& world, int framesFromNow) {
    InjectMouse(action, button, ScreenPointOf(camera, world), framesFromNow);
}

void Input::InjectKey(int key, bool pressed, int framesFromNow) {
    if (InputModule* module = ModuleForInjection()) {
        module->InjectKey(key, pressed, framesFromNow);
    }
}

} // namespace engine
