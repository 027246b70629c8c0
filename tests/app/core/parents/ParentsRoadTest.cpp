/*
 * Plays one long story through the real scenes: start page, gate, parents' area, download, main
 * menu, game and back. The set-up serves the build's own catalogue and packs from a loopback
 * server, and the test then moves on by taps, drags and waits. Each stage depends on the state
 * left by the one before, so the waits between them are part of the test: a tap sent while a menu
 * moves or a loading panel covers the scene could miss its target. The save data and the played
 * event are checked along the way.
 */
#include "app/core/gate/ButtonParentsMenu.h"
#include "app/core/gate/ParentsGateMenu.h"
#include "app/core/kit/ButtonReturnMainMenu.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/startpage/ButtonStartGame.h"
#include "engine/content/TestHttpServer.h"
#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "engine/services/ServicesTestKit.h"
#include "engine/ui/EventSystem.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/app/core/carousel/MainMenuTestKit.h"
#include "tests/app/core/kit/KitTestSupport.h"
#include "tests/app/core/parents/ParentsAreaTestKit.h"

#include <nlohmann/json.hpp>

namespace Pemlo::test {
namespace {

namespace fs = std::filesystem;

// The whole road a parent takes: the app starts, the start page's parents' button leads through
// the gate into the parents' area, a game is downloaded there from a loopback server holding the
// build's packs, and the child plays it from the main menu.
class ParentsRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path content = fs::path(PEMLO_BUILD_DIR) / "content";
        const nlohmann::json catalog = nlohmann::json::parse(ReadFile(content / "catalog.json"));
        for (const auto& pack : catalog["packs"]) {
            const std::string file = pack["file"].get<std::string>();
            // The game under test is served slowly so that its download lasts long enough for the
            // progress bar to be seen; the other packs come at normal speed.
            server.Serve("/" + file, engine::testkit::ReadFileBytes(content / file),
                         pack["label"] == kLabel ? TestHttpServer::Behaviour::Slow
                                                 : TestHttpServer::Behaviour::Normal);
        }
        server.Serve("/catalog.json", catalog.dump());
        settings.Set("content.address", server.Address());
        // The cache lies in a temporary folder of this test, so packs downloaded by other runs are
        // not found there.
        settings.Set("content.cache", (cache.Path() / "cache").string());
        settings.Set("network.reachability", "wifi");
        settings.Set("app.skipSplash", "1");
        // The content address, cache and other settings are in place before the harness is built,
        // as nothing here starts the app in a later step.
        engine::testing::HarnessOptions options = SmallHarness(resources, "Scene_Base");
        options.width = 640;
        options.height = 360;
        harness = std::make_unique<engine::testing::Harness>(options);
    }
    // The harness goes while the server, the cache folder and the settings it relies on still
    // exist.
    void TearDown() override { harness.reset(); }

    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 4000) {
        return StepUntilOverNetwork(*harness, condition, maxFrames, 1);
    }
    // The scene's name alone is not enough: it can be active while the loading panel still lies
    // over it.
    static bool Uncovered(const char* scene) {
        return ActiveSceneName() == scene && SceneTransitionLoadingPanel::GetInstance() == nullptr;
    }
    // Needs SO_Menu to exist, so the test calls it only after the start page has come up.
    static bool MenusStill() {
        return !Kavri::SO_Menu::GetInstance()->isMenuTransitionInProgress();
    }
    void Tap(engine::GameObject& object) { TapOn(*harness, object); }
    // The parents' area must be open. A wrong path is reported by name before the result is used.
    static engine::GameObject& InArea(const std::string& path) {
        engine::Transform* found = ParentsMenu::GetInstance()->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }

    // The label and the type must mean the same game: the server and the active download are
    // looked up by label, while the row, the save data and the carousel go by type.
    static constexpr const char* kLabel = "AnimalMatchup";
    static constexpr EMiniGame kGame = EMiniGame::ANIMAL_MATCHUP;

    // These are the build's real scenes for the road up to the main menu. The game's own scene is
    // not among them.
    AppResources resources{
        {{"Scene_Base", ReadFile(BuildDataFolder() / "scenes/Scene_Base.json")},
         {"Scene_StartPage", ReadFile(BuildDataFolder() / "scenes/Scene_StartPage.json")},
         {"Scene_MainMenu", ReadFile(BuildDataFolder() / "scenes/Scene_MainMenu.json")}},
        /*fullClipTable=*/true};
    engine::testing::TempFolder cache{"pemlo-road-cache"};
    engine::testkit::ScopedSettings settings;
    TestHttpServer server;
    std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(ParentsRoadTest, AParentDownloadsAGameInTheParentsAreaAndTheChildPlaysIt) {
    ASSERT_TRUE(StepUntil([] { return Uncovered("Scene_StartPage"); }))
        << "the start-up chain ends on the start page; active: " << ActiveSceneName()
        << harness->Log().Text(engine::LogLevel::Error);

    // The parents' button opens the gate; a grown-up's year opens the parents' area.
    auto* parents = engine::FindObjectOfType<ButtonParentsMenu>();
    ASSERT_NE(parents, nullptr);
    harness->StepSeconds(1.0);
    Tap(parents->GetGameObject());
    // The gate must exist and have stopped moving before its keys are tapped.
    ASSERT_TRUE(harness->StepUntil([] { return ParentsGateMenu::GetInstance() && MenusStill(); }));
    for (char digit : std::to_string(ParentsGateMenu::CurrentYear() - 30)) {
        Tap(ParentsGateMenu::GetInstance()
                ->GetTransform()
                .Find(std::string("Content/Panel/Pad/Key") + digit)
                ->GetGameObject());
    }
    ASSERT_TRUE(harness->StepUntil([] { return ParentsMenu::GetInstance() && MenusStill(); }));
    Tap(InArea("Content/Panel/Tabs/TabGames"));

    MiniGameDownloader* row = nullptr;
    for (MiniGameDownloader* candidate :
         InArea("Content/Panel/Pages/PageGames").GetComponent<TabMiniGames>()->Rows()) {
        row = candidate->miniGameType() == kGame ? candidate : row;
    }
    ASSERT_NE(row, nullptr);
    // The row may not offer its button at once, so the test keeps stepping until it can be
    // pressed.
    ASSERT_TRUE(StepUntil([&] { return row->downloadButton()->IsInteractable(); }));
    // The game's row is further down the list: the parent scrolls to it.
    engine::GameObject& list = InArea("Content/Panel/Pages/PageGames/Scroll/Viewport");
    const engine::Vector2 middle = ScreenCentre(list);
    // Screen y grows upwards, so a button lower in the list has a smaller y. With the middle at
    // 180, a button at 20 is below the limit of 120 and calls for another drag, while one at 130
    // ends the loop. Twenty drags at most keep a list that does not move from looping forever.
    for (int i = 0;
         i < 20 && ScreenCentre(row->downloadButton()->GetGameObject()).y < middle.y - 60.0f; ++i) {
        engine::Input::InjectTouch(engine::TouchPhase::Began, 0, middle);
        harness->Step();
        // Six moves of 5 pixels carry the finger up by 30, one frame apart, so that the list sees
        // a drag and not a jump.
        for (int step = 1; step <= 6; ++step) {
            engine::Input::InjectTouch(engine::TouchPhase::Moved, 0,
                                       {middle.x, middle.y + 5.0f * step});
            harness->Step();
        }
        engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, {middle.x, middle.y + 30.0f});
        // Lets the list come to rest before the button's position is measured again.
        harness->StepSeconds(1.0);
    }
    ASSERT_EQ(row->face(), ADownloader::EFace::DOWNLOAD);
    Tap(row->downloadButton()->GetGameObject());
    // The pack is small: the bar shows while it runs (its steps are measured in the rows' own
    // tests with a larger pack).
    bool shown = false;
    // The bar may be gone by the time the download ends, so each check of the condition also looks
    // at it, and one sighting is remembered. The wait ends when the content handler has no active
    // download under the label.
    ASSERT_TRUE(StepUntil([&] {
        shown = shown || row->progressShown();
        return !ContentHandler::GetInstance().GetActiveDownload(kLabel);
    }));
    EXPECT_TRUE(shown) << "the row showed the download under way";
    // Gives the row a few frames to change its face after the download has ended.
    harness->Step(3);
    EXPECT_EQ(row->face(), ADownloader::EFace::REMOVE);
    EXPECT_TRUE(SaveData_v01::GetInstance().ContainsDownloadedMiniGameSetOffline(kGame));
    // Close is tapped only once the panel accepts input.
    ASSERT_TRUE(
        StepUntil([] { return ParentsMenu::GetInstance()->panelInteractivity->Interactable(); }));
    Tap(InArea("Content/Panel/Close"));
    ASSERT_TRUE(harness->StepUntil([] { return !ParentsMenu::GetInstance() && MenusStill(); }));

    // The child goes on to the main menu, finds the game and plays it.
    auto* start = engine::FindObjectOfType<ButtonStartGame>();
    ASSERT_NE(start, nullptr);
    Tap(start->GetGameObject());
    ASSERT_TRUE(StepUntil([] { return Uncovered("Scene_MainMenu"); }));
    harness->StepSeconds(1.0);
    // Each drag to the left is given a second to settle before the centred game is read again.
    // Sixteen tries bound the search, and the assertion after the loop tells a game never reached
    // from one found.
    for (int i = 0; i < 16 && Centred() != kGame; ++i) {
        DragOnCentre(*harness, -200.0f, 1);
        harness->StepSeconds(1.0);
    }
    ASSERT_EQ(Centred(), kGame);
    // A drag of no distance acts as a tap on the centred game and starts it.
    DragOnCentre(*harness, 0.0f, 1);
    const std::string scene = "Scene_AnimalMatchup";
    ASSERT_TRUE(StepUntil([&] { return Uncovered(scene.c_str()); }))
        << "active: " << ActiveSceneName() << harness->Log().Text(engine::LogLevel::Error);
    harness->StepSeconds(2.0);
    auto* back = engine::FindObjectOfType<ButtonReturnMainMenu>();
    ASSERT_NE(back, nullptr);
    Tap(back->GetGameObject());
    ASSERT_TRUE(StepUntil([] { return Uncovered("Scene_MainMenu"); }));
    // Read after the return to the main menu. Exactly one event is expected, holding the game's
    // name as a key and its play time as the value.
    const auto played = PlayedEvents(*harness);
    ASSERT_EQ(played.size(), 1u);
    ASSERT_TRUE(played[0]["parameters"].contains("ANIMAL_MATCHUP"));
    // Play time is measured on the wall clock, which headless frames do not move.
    EXPECT_GE(played[0]["parameters"]["ANIMAL_MATCHUP"].get<double>(), 0.0);
}

} // namespace
} // namespace Pemlo::test
