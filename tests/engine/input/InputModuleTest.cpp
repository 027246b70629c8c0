/*
 * Runs the input system inside a test harness with a 1024 by 768 view and checks what the static
 * Input queries report frame by frame. Tests feed it in two ways: the Inject calls, some with a
 * frame delay, and raw SDL events pushed onto SDL's own queue. Nothing shows up in the queries
 * until m_harness->Step() runs a frame, so the tests alternate between feeding, stepping and
 * reading. They also cover how mouse and touch stand in for one another, and how window events
 * reach the App.
 */
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// The tests turn touch fractions into pixels and flip y with these sizes, so expected values
// follow from them: 0.25 of the width is 256, and a y of 68 from the top is 700 from the bottom.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class InputModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::HarnessOptions options;
        options.width = kWidth;
        options.height = kHeight;
        m_harness = std::make_unique<testing::Harness>(options);
    }

    // Dereferences the current module without a check, so it may be called only while the
    // fixture's harness is running.
    InputModule& Module() { return *InputModule::Current(); }

    // Takes a copy because SDL_PushEvent wants a non-const pointer; SDL copies the event into its
    // queue. It returns 1 on success, 0 when a filter drops the event and a negative number on
    // error. A failed ASSERT here leaves this helper, not the calling test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Positions are window pixels with y growing downwards, as SDL reports them. Passing
    // SDL_TOUCH_MOUSEID as which marks the click as one SDL made up from a touch.
    static SDL_Event MouseButton(bool down, int x, int y, std::uint32_t which = 0) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    // x and y are fractions of the window size, not pixels. The finger id is fixed, so a down and
    // an up from the same device belong to the same finger.
    static SDL_Event Finger(std::uint32_t type, SDL_TouchID device, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = 1;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    static SDL_Event Window(std::uint8_t what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    // GoogleTest builds a new fixture for each test, so touches and held buttons do not carry over
    // from one test to the next.
    std::unique_ptr<testing::Harness> m_harness;
};

// The last argument of InjectTouch is a delay in frames, 0 when left out. With delays of 0, 1 and
// 3, the frames read Began, Moved, Stationary (nothing arrives), Ended, and then an empty list.
TEST_F(InputModuleTest, InjectedDragMovesThroughItsPhases) {
    Input::InjectTouch(TouchPhase::Began, 0, {100.0f, 100.0f});
    Input::InjectTouch(TouchPhase::Moved, 0, {150.0f, 120.0f}, 1);
    Input::InjectTouch(TouchPhase::Ended, 0, {160.0f, 120.0f}, 3);
    m_harness->Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100.0f, 100.0f));
    m_harness->Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(50.0f, 20.0f));
    m_harness->Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    m_harness->Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    m_harness->Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0) << "out of range gives a default touch";
}

// A canceled touch stays listed for one frame so that readers can see the phase, then drops out
// while finger 0 carries on.
TEST_F(InputModuleTest, TwoInjectedFingersAndACancel) {
    Input::InjectTouch(TouchPhase::Began, 0, {10.0f, 10.0f});
    Input::InjectTouch(TouchPhase::Began, 1, {500.0f, 10.0f});
    Input::InjectTouch(TouchPhase::Canceled, 1, {500.0f, 10.0f}, 1);
    m_harness->Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    m_harness->Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    m_harness->Step();
    EXPECT_EQ(Input::TouchCount(), 1);
}

// A tap with no delay spans two frames: the press shows in the first and the release in the
// second. The third frame checks that the release is reported for one frame.
TEST_F(InputModuleTest, FingerZeroDrivesTheMouseQueriesOnce) {
    Input::InjectTap(0, {300.0f, 200.0f});
    m_harness->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(300.0f, 200.0f, 0.0f));
    m_harness->Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    m_harness->Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputModuleTest, LeftMouseActsAsFingerZeroWithoutDuplicates) {
    // SDL may add a touch made up from the mouse; it must not count twice.
    Push(MouseButton(true, 40, 68));
    // The same press again as a touch: 40 / 1024 and 68 / 768 scale back to pixel (40, 68), and
    // SDL_MOUSE_TOUCHID marks it as made from the mouse.
    Push(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 40.0f / kWidth, 68.0f / kHeight));
    m_harness->Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(40.0f, kHeight - 68.0f)) << "bottom-left origin";
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 60;
    motion.motion.y = 68;
    // A drag needs the left button marked as held in the motion event, which is how SDL reports
    // movement during a press.
    motion.motion.state = SDL_BUTTON_LMASK;
    Push(motion);
    m_harness->Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::MousePosition(), Vector3(60.0f, kHeight - 68.0f, 0.0f));

    Push(MouseButton(false, 60, 68));
    m_harness->Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    m_harness->Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputModuleTest, RealFingerIsOneTouchAndOneClick) {
    // SDL may add a click made up from the touch; the finger alone drives the mouse queries.
    Push(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    // The same spot as the finger: 0.25 * 1024 = 256 and 0.5 * 768 = 384. Half the height is its
    // own mirror image, so flipping y leaves 384.
    Push(MouseButton(true, 256, 384, SDL_TOUCH_MOUSEID));
    m_harness->Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(256.0f, 384.0f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Push(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    Push(MouseButton(false, 256, 384, SDL_TOUCH_MOUSEID));
    m_harness->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    m_harness->Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "no second release from the made-up click";
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputModuleTest, MouseIsNoFingerWhileAFingerIsDown) {
    Input::InjectTouch(TouchPhase::Began, 0, {10.0f, 10.0f});
    Input::InjectMouse(MouseAction::Down, 0, {500.0f, 500.0f}, 1);
    // Two frames are run because the mouse press is delayed by one; by then it has arrived while
    // finger 0 is still down.
    m_harness->Step(2);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::MousePosition(), Vector3(10.0f, 10.0f, 0.0f)) << "finger 0 drives the mouse";
}

TEST_F(InputModuleTest, WorldPointsGoThroughTheCamera) {
    GameObject* object = GameObject::Create("Main Camera");
    object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<Camera>();
    Input::InjectTouchAtWorld(TouchPhase::Began, 0, *camera, {1.0f, -2.0f, 0.0f});
    m_harness->Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    const Vector3 screen = camera->WorldToScreenPoint({1.0f, -2.0f, 0.0f});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(screen.x, screen.y));
    // The camera stands at z = -10 and the point lies at z = 0, so the depth to pass back is 10.
    // The round trip goes through floats, hence the tolerance below.
    const Vector3 back = camera->ScreenToWorldPoint(
        Vector3(Input::GetTouch(0).position.x, Input::GetTouch(0).position.y, 10.0f));
    EXPECT_NEAR(back.x, 1.0f, 1e-4f);
    EXPECT_NEAR(back.y, -2.0f, 1e-4f);
}

TEST_F(InputModuleTest, WindowEventsGiveFocusPauseAndQuitNotices) {
    App& app = m_harness->GetApp();
    Input::InjectTouch(TouchPhase::Began, 0, {10.0f, 10.0f});
    m_harness->Step();
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    m_harness->Step();
    EXPECT_FALSE(app.HasFocus());
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled) << "no touch stays stuck";
    m_harness->Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    // Both events are handled in one step. Minimizing pauses the app but does not take away the
    // focus just regained.
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    m_harness->Step();
    EXPECT_TRUE(app.HasFocus());
    EXPECT_TRUE(app.IsPaused());
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    m_harness->Step();
    EXPECT_FALSE(app.IsPaused());
    EXPECT_FALSE(app.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    m_harness->Step();
    EXPECT_TRUE(app.QuitRequested());
}

// The subscriber gets raw SDL events, including an audio device notice that is no input at all, in
// the order they were pushed. The lambda holds a reference to the local vector, which dies before
// m_harness does, so the subscription has to end within the test.
TEST_F(InputModuleTest, SubscribersSeeEveryEventFirst) {
    std::vector<std::uint32_t> seen;
    const int id =
        Module().SubscribeEvents([&seen](const SDL_Event& event) { seen.push_back(event.type); });
    SDL_Event device{};
    device.type = SDL_AUDIODEVICEADDED;
    Push(device);
    Push(MouseButton(true, 1, 1));
    m_harness->Step();
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{SDL_AUDIODEVICEADDED, SDL_MOUSEBUTTONDOWN}));
    Module().UnsubscribeEvents(id);
    Push(device);
    m_harness->Step();
    EXPECT_EQ(seen.size(), 2u);
}

// The Android back key is reported as Escape for both press and release. The same event is reused
// with its type changed, so the key code stays set.
TEST_F(InputModuleTest, KeysAndTheBackButton) {
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    Push(back);
    m_harness->Step();
    EXPECT_TRUE(Input::GetKeyDown(SDLK_ESCAPE));
    back.type = SDL_KEYUP;
    Push(back);
    m_harness->Step();
    EXPECT_TRUE(Input::GetKeyUp(SDLK_ESCAPE));
    Input::InjectKey(SDLK_SPACE, true);
    m_harness->Step();
    EXPECT_TRUE(Input::GetKey(SDLK_SPACE));
}

// Uses no fixture, so no harness has been started here. The queries answer as if nothing were
// pressed, and the injection at the end passes simply by returning.
TEST(InputWithoutAppTest, ReadsAsUntouched) {
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::InjectTouch(TouchPhase::Began, 0, {});
}

} // namespace
} // namespace engine
