#pragma once

#include "engine/input/InputModule.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Camera;

// The running app's input this frame (see InputModule). Without an app everything reads as
// untouched. Mouse buttons: 0 left, 1 right, 2 middle.
class Input {
public:
    static int TouchCount();
    // Out-of-range indices give a default touch.
    static Touch GetTouch(int index);
    static std::vector<Touch> Touches();
    static bool TouchSupported();

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, bottom-left origin; z is 0.
    static Vector3 MousePosition();

    static bool GetKeyDown(int key);
    static bool GetKey(int key);
    static bool GetKeyUp(int key);

    // Injection for tests (see InputModule::InjectTouch). World points go through the camera.
    static void InjectTouch(TouchPhase phase, int finger, Vector2 screen, int framesFromNow = 0);
    static void InjectTouchAtWorld(TouchPhase phase, int finger, const Camera& camera,
                                   const Vector3& world, int framesFromNow = 0);
    // Down at the next frame, up at the one after.
    static void InjectTap(int finger, Vector2 screen, int framesFromNow = 0);
    static void InjectMouse(MouseAction action, int button, Vector2 screen, int framesFromNow = 0);
    static void InjectMouseAtWorld(MouseAction action, int button, const Camera& camera,
                                   const Vector3& world, int framesFromNow = 0);
    static void InjectKey(int key, bool pressed, int framesFromNow = 0);
};

} // namespace engine
