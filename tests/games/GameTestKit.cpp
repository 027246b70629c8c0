/*
 * Plays one mini game of the app from the main menu and back in a test. A GameSession starts the
 * app with its own cache folder and settings, finds the game in the catalogue, gets its pack and
 * opens the menu; EnterFromCarousel() and ReturnWithButton() then go into the game and out again.
 * Setup trouble is kept in m_ready, so ask Ready() or go through EnterFromCarousel() before
 * playing. Input is injected as touches and frames are stepped for the app to act on it, and
 * RobotChild() builds on this to play at random from a seed.
 */
#include "tests/games/GameTestKit.h"

#include "app/core/carousel/CarouselScrollHandler.h"
#include "app/core/catalog/SO_MiniGameData.h"
#include "app/core/content/ContentHandler.h"
#include "app/core/kit/ButtonReturnMainMenu.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/core/save/SaveData_v01.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/app/core/ScreenTouch.h"
#include "tests/app/core/carousel/MainMenuTestKit.h"
#include "tests/app/core/kit/KitTestSupport.h"
#include "tests/app/core/kit/ScreenGrab.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace Pemlo::gametest {
namespace {

// Settings every session sets, taken away again when it ends.
constexpr const char* kSettingKeys[] = {"content.cache", "network.reachability"};

// Waits for a scene ask for this as well as the scene's name, so they do not end while the panel
// is still there.
bool NoTransitionPanel() {
    return SceneTransitionLoadingPanel::GetInstance() == nullptr;
}

bool Downloaded(const std::string& label) {
    const auto& dict = ContentHandler::GetInstance().AssetLabelReferenceDict();
    // An unknown label gives false, so this can be polled before the entry exists. isLoaded alone
    // is not enough: a label with an active download counts as not done.
    auto found = dict.find(label);
    return found != dict.end() && found->second.isLoaded &&
           !ContentHandler::GetInstance().GetActiveDownload(label);
}

} // namespace

GameSession::GameSession(EMiniGame game, GameSessionOptions options) : m_game(game) {
    m_resources = std::make_unique<test::AppResources>(
        std::map<std::string, std::string>{
            {"Scene_Base", test::EmptyScene()},
            {"Scene_MainMenu",
             test::ReadFile(test::BuildDataFolder() / "scenes/Scene_MainMenu.json")}},
        /*fullClipTable=*/true);
    m_cache = std::make_unique<engine::testing::TempFolder>("pemlo-game-cache");
    // Set before the harness is built, so the values are in place when the app starts. A key added
    // here has to go into kSettingKeys too, or it would outlive the session.
    engine::Settings::Set("content.cache", (m_cache->Path() / "cache").string());
    engine::Settings::Set("network.reachability", "wifi");

    engine::testing::HarnessOptions harnessOptions = test::SmallHarness(*m_resources, "Scene_Base");
    harnessOptions.width = options.width;
    harnessOptions.height = options.height;
    harnessOptions.seed = options.seed;
    m_harness = std::make_unique<engine::testing::Harness>(harnessOptions);
    SaveData_v01::GetInstance().SetGameLanguage(options.language);

    auto catalogue = SO_MiniGameData::GetInstance();
    const SMiniGameData entry = catalogue ? catalogue->GetMiniGameData(game) : SMiniGameData{};
    m_label = entry.assetLabel.labelString;
    // The scene's name is its file name without folder and extension: scenes/Scene_X.json gives
    // Scene_X. It is later compared with the name of the active scene.
    m_sceneName = std::filesystem::path(entry.sceneAssetReference.address).stem().string();
    // A constructor cannot return a result, so a failed step stores its reason in m_ready and
    // leaves the rest of the setup undone.
    if (m_label.empty() || m_sceneName.empty()) {
        m_ready = ::testing::AssertionFailure()
                  << "the catalogue has no pack or scene for " << MiniGameName(game);
        return;
    }

    bool checked = false;
    ContentHandler::GetInstance().InitContent([&] { checked = true; });
    if (!StepUntil([&] { return checked; }, 3000)) {
        m_ready = ::testing::AssertionFailure() << "the content check never ended";
        return;
    }
    // A pack that is already loaded after the content check is not fetched again. A download gets
    // up to 6000 frames, twice the limit of the check.
    if (!Downloaded(m_label)) {
        ContentHandler::GetInstance().DownloadDependenciesAsync(AssetLabelReference{m_label}, true);
        if (!StepUntil([this] { return Downloaded(m_label); }, 6000)) {
            m_ready = ::testing::AssertionFailure()
                      << "the pack '" << m_label
                      << "' did not download: " << m_harness->Log().Text(engine::LogLevel::Error);
            return;
        }
    }
    if (!m_harness->LoadScene("Scene_MainMenu")) {
        m_ready = ::testing::AssertionFailure() << "the main menu did not load";
        return;
    }
    Step(2);
}

GameSession::~GameSession() {
    // The harness goes first, so it no longer runs when its settings are removed; the cache folder
    // and the resources, being members, go after this body.
    m_harness.reset();
    for (const char* key : kSettingKeys) {
        engine::Settings::Unset(key);
    }
}

::testing::AssertionResult GameSession::Ready() const {
    return m_ready;
}

::testing::AssertionResult GameSession::EnterFromCarousel() {
    if (!m_ready) {
        return m_ready;
    }
    // A leftward swipe of 0.3 screen widths, 96 pixels on a screen 320 wide.
    const float swipe = -0.3f * static_cast<float>(engine::Screen::Width());
    // One swipe a pass until the game's panel is centred. The count starts at 0 and fails above
    // 40, so 41 swipes are tried; a missing carousel ends the loop at once.
    for (int drags = 0; test::Centred() != m_game; ++drags) {
        if (drags > 40 || !test::Carousel()) {
            return ::testing::AssertionFailure() << "the carousel never centred the game's panel";
        }
        test::DragOnCentre(*m_harness, swipe);
        // Centred() is read again after this pause and not straight after the swipe, when the
        // panels may still be moving.
        StepSeconds(0.8);
    }
    StepSeconds(0.5);
    // A drag of length 0 presses and lifts in one place, which serves as the tap that opens the
    // centred panel.
    test::DragOnCentre(*m_harness, 0.0f, 1);
    Step(2);
    if (!StepUntil([this] { return test::ActiveSceneName() == m_sceneName && NoTransitionPanel(); },
                   3000)) {
        return ::testing::AssertionFailure()
               << "the game's scene '" << m_sceneName << "' did not open; active: '"
               << test::ActiveSceneName()
               << "'; errors: " << m_harness->Log().Text(engine::LogLevel::Error);
    }
    return ::testing::AssertionSuccess();
}

engine::GameObject* GameSession::ReturnButton() {
    auto* button = engine::FindObjectOfType<ButtonReturnMainMenu>();
    // Null when the scene has no such button. The object belongs to the scene, so fetch it anew
    // after a scene change.
    return button ? &button->GetGameObject() : nullptr;
}

::testing::AssertionResult GameSession::ReturnWithButton() {
    engine::GameObject* button = ReturnButton();
    if (!button) {
        return ::testing::AssertionFailure() << "the scene has no active return button";
    }
    Tap(*button);
    if (!StepUntil(
            [] { return test::ActiveSceneName() == "Scene_MainMenu" && NoTransitionPanel(); },
            3000)) {
        return ::testing::AssertionFailure()
               << "the main menu did not come back; active: '" << test::ActiveSceneName() << "'";
    }
    return ::testing::AssertionSuccess();
}

bool GameSession::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    return test::StepUntilOverNetwork(*m_harness, condition, maxFrames, 1);
}

void GameSession::Step(int frames) {
    m_harness->Step(frames);
}

void GameSession::StepSeconds(double seconds) {
    m_harness->StepSeconds(seconds);
}

engine::Vector2 GameSession::ScreenOf(const engine::Vector3& world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        // The failure is recorded without stopping the test, and the caller goes on with a default
        // point.
        ADD_FAILURE() << "no main camera to place a touch with";
        return {};
    }
    const engine::Vector3 at = camera->WorldToScreenPoint(world);
    return {at.x, at.y};
}

engine::Vector2 GameSession::ScreenOf(engine::GameObject& object) {
    // UI objects have a RectTransform and are measured as such; others sit in the world and need
    // the main camera to be placed on the screen.
    if (dynamic_cast<engine::RectTransform*>(&object.GetTransform())) {
        return test::ScreenCentre(object);
    }
    return ScreenOf(object.GetTransform().Position());
}

void GameSession::Tap(engine::Vector2 screen, int finger) {
    engine::Input::InjectTap(finger, screen);
    // RobotChild() adds 3 to its tally for a tap, so the two numbers must change together.
    Step(3);
}

void GameSession::Drag(engine::Vector2 from, engine::Vector2 to, int frames, int finger,
                       engine::TouchPhase end) {
    engine::Input::InjectTouch(engine::TouchPhase::Began, finger, from);
    Step();
    // At least one move is made, even for 0 frames or fewer. With 4 frames from x = 0 to 100 the
    // moves land on 25, 50, 75 and 100, so the last one reaches `to`. Began and the end take a
    // frame each, which makes steps + 2 in all.
    const int steps = std::max(frames, 1);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        engine::Input::InjectTouch(engine::TouchPhase::Moved, finger,
                                   {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Step();
    }
    engine::Input::InjectTouch(end, finger, to);
    Step();
}

void GameSession::Shot(std::string_view name) {
    // Pictures are saved just when this environment variable names a folder; otherwise the call
    // does nothing.
    if (const char* folder = std::getenv("PEMLO_GAME_SHOTS")) {
        test::SaveScreen(*m_harness, std::filesystem::path(folder) / (std::string(name) + ".png"));
    }
}

std::vector<std::string> GameSession::Errors() const {
    std::vector<std::string> errors;
    // The messages are copied in log order, so the result stays valid after ClearLog().
    for (const auto& entry : m_harness->Log().Entries()) {
        if (entry.level == engine::LogLevel::Error) {
            errors.push_back(entry.message);
        }
    }
    return errors;
}

void GameSession::ClearLog() {
    m_harness->Log().Clear();
}

void RobotChild(GameSession& session, const RobotChildOptions& options) {
    // All choices are drawn from this generator, so the same seed, options and screen size repeat
    // the same touches. One more draw anywhere shifts all that follow.
    std::mt19937 random(options.seed);
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    auto spared = [&options](engine::Vector2 p) {
        const float dx = p.x - options.spared.centre.x;
        const float dy = p.y - options.spared.centre.y;
        // Points on the rim count as spared too.
        return dx * dx + dy * dy <= options.spared.radius * options.spared.radius;
    };
    // Anywhere, a little past the edges too; a tenth of the touches land on an edge or corner.
    auto point = [&]() -> engine::Vector2 {
        // Draws until a point falls outside the spared circle, so the circle must leave part of
        // the area free or the loop never ends. x may first be moved to the left or right edge;
        // the test comes after that, so a moved point is checked as well.
        for (;;) {
            engine::Vector2 p{uniform(-4.0f, width + 4.0f), uniform(-4.0f, height + 4.0f)};
            if (random() % 10 == 0) {
                p.x = (random() % 2) ? 0.0f : width - 1.0f;
            }
            if (!spared(p)) {
                return p;
            }
        }
    };
    using engine::TouchPhase;
    int frame = 0;
    // The tally is looked at between actions, so the last one may run past the limit, by up to 58
    // frames for the longest pause of 59.
    while (frame < options.frames) {
        // Ten equal chances: 0 to 2 tap, 3 to 6 drag, 7 and 8 use two fingers, 9 waits.
        const unsigned kind = random() % 10;
        const engine::Vector2 from = point();
        if (kind < 3) { // a tap
            session.Tap(from);
            frame += 3;
        } else if (kind < 7) { // a drag, one in four cancelled
            // Gives 2 to 31 moves. Both ends of the drag avoid the spared circle, but the path
            // between them may cross it.
            const int steps = 2 + static_cast<int>(random() % 30);
            const TouchPhase end = (random() % 4 == 0) ? TouchPhase::Canceled : TouchPhase::Ended;
            session.Drag(from, point(), steps, 0, end);
            frame += steps + 2;
        } else if (kind < 9) { // two fingers: the second lands during the first's drag
            const engine::Vector2 second = point();
            const engine::Vector2 to = point();
            engine::Input::InjectTouch(TouchPhase::Began, 0, from);
            session.Step();
            // No step follows, so the second finger lands in the same frame as the first finger's
            // first move.
            engine::Input::InjectTouch(TouchPhase::Began, 1, second);
            for (int i = 1; i <= 8; ++i) {
                const float t = static_cast<float>(i) / 8.0f;
                engine::Input::InjectTouch(
                    TouchPhase::Moved, 0,
                    {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                engine::Input::InjectTouch(TouchPhase::Moved, 1, {second.x + t * 20.0f, second.y});
                session.Step();
            }
            engine::Input::InjectTouch(random() % 2 ? TouchPhase::Ended : TouchPhase::Canceled, 1,
                                       second);
            engine::Input::InjectTouch(TouchPhase::Ended, 0, to);
            session.Step(2);
            // 1 frame for the first touch, 8 for the moves and 2 after the release.
            frame += 11;
        } else { // a pause: the game runs on its own
            const int idle = 10 + static_cast<int>(random() % 50);
            session.Step(idle);
            frame += idle;
        }
    }
    // Frames without touches, outside the tally, let whatever the last action started run on
    // before the caller looks at the game.
    session.Step(30);
}

} // namespace Pemlo::gametest
