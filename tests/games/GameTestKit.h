#pragma once

// What every game's tests share: the whole app on the build's data and packs, reached the way a
// child reaches a game (the main menu's carousel, a tap on the game's panel), touches at screen
// positions, and a robot child that presses everywhere.

#include "app/core/catalog/EMiniGame.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/testing/Harness.h"
#include "tests/app/core/AppTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace Pemlo::gametest {

struct GameSessionOptions {
    int width = 960;
    int height = 540;
    std::uint32_t seed = 1;
    // The save record's game language ("English", "Spanish", "Indonesian", "Portuguese").
    std::string language = "English";
};

// A headless app over the build's built-in data, its own data folder and content cache, with
// the content address of the build (its packs), showing "Scene_MainMenu".
class GameSession {
public:
    explicit GameSession(EMiniGame game, GameSessionOptions options = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::testing::Harness& harness() { return *m_harness; }
    EMiniGame game() const { return m_game; }
    // The scene the game's catalogue entry names, as its pack registers it.
    const std::string& sceneName() const { return m_sceneName; }

    // The game's pack is downloaded (unless pre-installed) and the main menu shows.
    ::testing::AssertionResult Ready() const;
    // Drags the carousel until the game's panel is centred, taps it and waits until the game's
    // scene runs with no transition panel over it.
    ::testing::AssertionResult EnterFromCarousel();
    // The scene's return button (ButtonReturnMainMenu), or null.
    static engine::GameObject* ReturnButton();
    // Taps the scene's return button and waits until the main menu is back, uncovered.
    ::testing::AssertionResult ReturnWithButton();

    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1200);
    void Step(int frames = 1);
    void StepSeconds(double seconds);

    // Screen pixels (bottom-left origin) of a world point through the main camera.
    static engine::Vector2 ScreenOf(const engine::Vector3& world);
    // The object's place on screen: a UI element's centre, or its world position.
    static engine::Vector2 ScreenOf(engine::GameObject& object);

    // A finger's press and lift at one place, with the frames it takes to arrive.
    void Tap(engine::Vector2 screen, int finger = 0);
    void Tap(engine::GameObject& object) { Tap(ScreenOf(object)); }
    // A finger pressed at `from`, moved to `to` over `frames` frames, then lifted (or `end`).
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 12, int finger = 0,
              engine::TouchPhase end = engine::TouchPhase::Ended);
    void Drag(engine::GameObject& piece, engine::Vector2 to, int frames = 12) {
        Drag(ScreenOf(piece), to, frames);
    }

    // With PEMLO_GAME_SHOTS set to a folder, renders a frame and writes the screen there as
    // `name`.png, for a look by eye at what the child sees; otherwise does nothing.
    void Shot(std::string_view name);

    // The error lines logged since the session began (or since ClearLog).
    std::vector<std::string> Errors() const;
    void ClearLog();

private:
    ::testing::AssertionResult m_ready = ::testing::AssertionSuccess();
    EMiniGame m_game;
    std::string m_label;
    std::string m_sceneName;
    std::unique_ptr<test::AppResources> m_resources;
    std::unique_ptr<engine::testing::TempFolder> m_cache;
    std::unique_ptr<engine::testing::Harness> m_harness;
};

// A small child let loose for `frames` frames: seeded random taps, drags, two-finger touches and
// cancelled touches anywhere on the screen, the screen's edges included. No touch lands in the
// spared circle (put it on the return button: a child who presses it leaves the game).
struct SparedCircle {
    engine::Vector2 centre;
    float radius = 0.0f;
};
struct RobotChildOptions {
    std::uint32_t seed = 1;
    int frames = 3000;
    SparedCircle spared;
};
void RobotChild(GameSession& session, const RobotChildOptions& options);

} // namespace Pemlo::gametest
