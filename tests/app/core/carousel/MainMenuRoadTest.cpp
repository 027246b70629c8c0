/*
 * Plays the whole way from the main menu into a game and back, with packs fetched from a local
 * HTTP server. SetUp publishes the packs and their catalogue, starts the app, waits for the
 * content check and only then opens the menu. The tests start downloads through ContentHandler,
 * touch the centred panel, and step frames together with network waits until the overlay, the
 * transition panel or the active scene reaches the expected state.
 */
#include "app/core/carousel/CarouselID.h"
#include "app/core/carousel/CarouselMiniGameUI.h"
#include "app/core/carousel/CarouselScrollHandler.h"
#include "app/core/carousel/PanelHandle.h"
#include "app/core/content/ContentEvents.h"
#include "app/core/content/ContentHandler.h"
#include "app/core/gate/ParentsGateMenu.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/core/services/ModuleAnalyticsHandler.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/PackBuilder.h"
#include "engine/content/TestHttpServer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/ModuleAnalytics.h"
#include "engine/services/ServicesTestKit.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/app/core/carousel/MainMenuTestKit.h"
#include "tests/app/core/kit/KitTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace Pemlo::test {
namespace {

using engine::testkit::TestHttpServer;
using Status = CarouselMiniGameUI::EMiniGameStatus;

// The road into a game over a loopback content server: the memory game's pack holds a small
// stand-in scene, the jigsaw's pack holds no scene yet (as every game's pack does today).
class MainMenuRoadTest : public ::testing::Test {
protected:
    // The order matters: Publish fills the catalogue that is served next, the settings hold the
    // server's address before the app starts, and the content check finishes before the menu scene
    // is loaded.
    void SetUp() override {
        // Served slowly so that the download is still running while the first test touches the
        // carousel.
        Publish("Memory", "memory/scenes/Scene_MemoryGame.json", TestHttpServer::Behaviour::Slow);
        Publish("Puzzle", "");
        server.Serve("/catalog.json", engine::testkit::CatalogJson(catalog));
        settings.Set("content.address", server.Address());
        settings.Set("content.cache", (cache.Path() / "cache").string());
        settings.Set("content.stallTimeout", "3");
        settings.Set("network.reachability", "wifi");
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Base"));
        bool checked = false;
        ContentHandler::GetInstance().InitContent([&] { checked = true; });
        ASSERT_TRUE(StepUntil([&] { return checked; }));
        ASSERT_TRUE(harness->LoadScene("Scene_MainMenu"));
        harness->Step(2);
    }
    // The app ends here, while the server, the cache folder and the settings it was started with
    // still exist.
    void TearDown() override { harness.reset(); }

    void Publish(const std::string& label, const std::string& scene,
                 TestHttpServer::Behaviour behaviour = TestHttpServer::Behaviour::Normal) {
        engine::testkit::PackBuilder pack(label);
        // The filler puts more than 64 KiB into each pack, so a slow transfer has something to
        // spread over many frames.
        pack.Add(label + "/readme.txt", "text", label + std::string(64 * 1024, 'x'));
        if (!scene.empty()) {
            pack.Add(scene, "scene", EmptyScene(), "Scene_MemoryGame");
        }
        auto bytes = pack.Stored().Bytes();
        // The record is made from the same bytes that are served below, so the catalogue and the
        // download agree.
        catalog.push_back(engine::testkit::CatalogRecord(label, label + ".zip", bytes));
        server.Serve("/" + label + ".zip", bytes, behaviour);
    }
    // The default allows 3000 frames with up to 2 ms of network wait after each, about six seconds
    // of waiting in all.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        return test::StepUntilOverNetwork(*harness, condition, maxFrames, 2);
    }
    // A tap on the centred panel, or a drag of `dx` pixels that starts on it.
    void Touch(float dx = 0.0f) {
        DragOnCentre(*harness, dx, 1);
        harness->Step(2);
    }
    static bool NoPanel() { return SceneTransitionLoadingPanel::GetInstance() == nullptr; }

    AppResources resources{
        {{"Scene_Base", EmptyScene()},
         {"Scene_MainMenu", ReadFile(BuildDataFolder() / "scenes/Scene_MainMenu.json")}}};
    engine::testing::TempFolder cache{"pemlo-cache"};
    engine::testkit::ScopedSettings settings;
    TestHttpServer server;
    std::vector<engine::CatalogPack> catalog;
    std::unique_ptr<engine::testing::Harness> harness;
};

TEST_F(MainMenuRoadTest, DownloadThenTapIntoTheGameAndBackReportsThePlayTime) {
    // 200 of the window's 320 pixels is well past the quarter that shifts a slot, so the next game
    // to the right is centred.
    Touch(-200.0f);
    harness->StepSeconds(1.0);
    ASSERT_EQ(Centred(), EMiniGame::MEMORY_GAME);
    EXPECT_EQ(Overlay()->status(), Status::UNLOCKED);

    // The parents' area starts the download; the carousel shows it and takes no tap meanwhile.
    auto download = ContentHandler::GetInstance().DownloadDependenciesAsync(
        AssetLabelReference{"Memory"}, true);
    ASSERT_NE(download, nullptr);
    harness->Step();
    EXPECT_EQ(Overlay()->status(), Status::DOWNLOADING) << "not shown as unlocked";
    // One slot away and one back: the memory game is centred again, and the overlay has to show
    // the download anew.
    Touch(-200.0f);
    Touch(200.0f);
    harness->StepSeconds(0.5);
    ASSERT_EQ(Centred(), EMiniGame::MEMORY_GAME);
    ASSERT_NE(ContentHandler::GetInstance().GetActiveDownload("Memory"), nullptr)
        << "the slow server keeps it running";
    EXPECT_EQ(Overlay()->status(), Status::DOWNLOADING) << "seen again after a drag away";
    Touch();
    EXPECT_EQ(ParentsGateMenu::GetInstance(), nullptr) << "a tap during the download";
    EXPECT_TRUE(NoPanel());
    ASSERT_TRUE(
        StepUntil([] { return !ContentHandler::GetInstance().GetActiveDownload("Memory"); }));
    // Waited for separately, because the overlay may take up the finished download some frames
    // after the handler drops it.
    ASSERT_TRUE(StepUntil([] { return Overlay()->status() == Status::UNLOCKED_DOWNLOADED; }));
    EXPECT_FALSE(Overlay()->isDownloading());

    Touch();
    EXPECT_FALSE(NoPanel()) << "the transition panel covers the way in";
    EXPECT_EQ(ModuleAnalyticsHandler::GetInstance().currentPlayingMiniGame(),
              EMiniGame::MEMORY_GAME);
    // Both are needed: the game's scene can be active while the panel still covers it.
    ASSERT_TRUE(StepUntil([] { return ActiveSceneName() == "Scene_MemoryGame" && NoPanel(); }))
        << harness->Log().Text(engine::LogLevel::Error);
    // The play time is reported on leaving the game, so nothing may have been sent yet.
    EXPECT_TRUE(PlayedEvents(*harness).empty());

    SceneTransitionLoadingPanel::LoadSceneAsync("Scene_MainMenu");
    ASSERT_TRUE(StepUntil([] { return ActiveSceneName() == "Scene_MainMenu" && NoPanel(); }));
    const auto played = PlayedEvents(*harness);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0]["parameters"].contains("MEMORY_GAME"));
    EXPECT_EQ(Centred(), EMiniGame::MEMORY_GAME) << "back on the game last played";
}

TEST_F(MainMenuRoadTest, ATapOnADownloadedGameWhosePackHasNoSceneStaysOnTheMenu) {
    auto download = ContentHandler::GetInstance().DownloadDependenciesAsync(
        AssetLabelReference{"Puzzle"}, true);
    ASSERT_TRUE(
        StepUntil([] { return !ContentHandler::GetInstance().GetActiveDownload("Puzzle"); }));
    // The jigsaw is two places after the first game, and each drag moves one slot, so it takes two
    // drags with time to settle after each.
    Touch(-200.0f);
    harness->StepSeconds(1.0);
    Touch(-200.0f);
    harness->StepSeconds(1.0);
    ASSERT_EQ(Centred(), EMiniGame::PUZZLE);
    ASSERT_TRUE(StepUntil([] { return Overlay()->status() == Status::UNLOCKED_DOWNLOADED; }));
    Touch();
    EXPECT_FALSE(NoPanel());
    // The failed load has to close the panel by itself; the test does nothing to help it.
    ASSERT_TRUE(StepUntil(NoPanel));
    EXPECT_EQ(ActiveSceneName(), "Scene_MainMenu");
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "could not be loaded"));
    // Gives the carousel frames to allow dragging again after the panel has gone.
    harness->Step(2);
    EXPECT_TRUE(CarouselScrollHandler::GetInstance()->enableDrag());
    Touch(-200.0f);
    harness->StepSeconds(1.0);
    EXPECT_EQ(Centred(), EMiniGame::COLORING) << "the carousel moves again";
}

} // namespace
} // namespace Pemlo::test
