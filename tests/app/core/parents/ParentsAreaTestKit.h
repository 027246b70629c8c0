#pragma once

#include "app/core/content/ContentHandler.h"
#include "app/core/gate/EMenuTabToOpen.h"
#include "app/core/parents/MiniGameDownloader.h"
#include "app/core/parents/ParentsMenu.h"
#include "app/core/parents/TabMiniGames.h"
#include "app/core/parents/TabVideos.h"
#include "app/core/parents/VideoDownloader.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/PackBuilder.h"
#include "engine/content/TestHttpServer.h"
#include "engine/services/DataFolder.h"
#include "engine/services/ServicesTestKit.h"
#include "engine/testing/Harness.h"
#include "framework/menus/SO_Menu.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/app/core/kit/KitTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Pemlo::test {

using engine::testkit::TestHttpServer;

// An app over the built-in data with a loopback content server and a data folder that outlives
// restarts. The parents' area opens over an empty scene; tests press its buttons as a grown-up
// would.
class ParentsAreaFixture : public ::testing::Test {
protected:
    struct StartOptions {
        std::string reachability = "wifi";
        // Runs the content handler's start (label table, master list) as the start-up chain does.
        bool initContent = true;
        int width = 640;
        int height = 360;
    };

    // A pack on the server, listed in the catalogue. Call before Start.
    void Publish(const std::string& label,
                 TestHttpServer::Behaviour behaviour = TestHttpServer::Behaviour::Normal,
                 std::size_t bytes = 8 * 1024) {
        engine::testkit::PackBuilder pack(label);
        pack.Add(label + "/readme.txt", "text", label + std::string(bytes, 'x'));
        auto stored = pack.Stored().Bytes();
        catalog.push_back(engine::testkit::CatalogRecord(label, label + ".zip", stored));
        server.Serve("/" + label + ".zip", stored, behaviour);
    }
    // Every game's and every video's pack of the built-in catalogue and playlist, except those
    // published already.
    void PublishTheRest();

    void Start(const StartOptions& options) {
        harness.reset();
        PublishTheRest();
        server.Serve("/catalog.json", engine::testkit::CatalogJson(catalog));
        settings.Set("content.address", server.Address());
        settings.Set("content.cache", (cache.Path() / "cache").string());
        settings.Set("content.stallTimeout", "3");
        settings.Set("network.reachability", options.reachability);
        engine::testing::HarnessOptions harnessOptions = SmallHarness(resources, "");
        harnessOptions.width = options.width;
        harnessOptions.height = options.height;
        harnessOptions.start = false;
        harness = std::make_unique<engine::testing::Harness>(harnessOptions);
        // The harness made a data folder of its own; the save file lives in ours across restarts.
        engine::SetPersistentDataPath(dataFolder.Path());
        harness->GetApp().Start();
        if (options.initContent) {
            bool checked = false;
            ContentHandler::GetInstance().InitContent([&] { checked = true; });
            ASSERT_TRUE(StepUntil([&] { return checked; }));
        }
        ASSERT_TRUE(harness->LoadScene("Scene_Parents"));
        harness->Step(2);
    }
    void Start() { Start(StartOptions{}); }

    void TearDown() override { harness.reset(); }

    // Offers `game` no more: its catalogue record's availability becomes NONE. Call before Start.
    void MakeUnavailable(EMiniGame game);
    // Opens the parental gate with `tab` and types a grown-up's birth year on its pad.
    void PassGate(EMenuTabToOpen tab);
    // Taps the button of a row, or of anything else, as a finger would.
    void Tap(engine::GameObject& object) { TapOn(*harness, object); }

    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        return StepUntilOverNetwork(*harness, condition, maxFrames, 2);
    }
    static bool MenusStill() {
        auto menus = Kavri::SO_Menu::GetInstance();
        return !menus || !menus->isMenuTransitionInProgress();
    }
    void Settle() { ASSERT_TRUE(harness->StepUntil(MenusStill)); }

    ParentsMenu& Open(EMenuTabToOpen tab) {
        ParentsMenu::Show();
        ParentsMenu* menu = ParentsMenu::GetInstance();
        EXPECT_NE(menu, nullptr) << harness->Log().Text(engine::LogLevel::Error);
        menu->Init(tab);
        Settle();
        harness->Step();
        return *menu;
    }

    // An object of the open parents' area by its path under the menu's root.
    static engine::GameObject& Part(const std::string& path) {
        ParentsMenu* menu = ParentsMenu::GetInstance();
        engine::Transform* found = menu ? menu->GetTransform().Find(path) : nullptr;
        if (!found) {
            ADD_FAILURE() << "no " << path << " in the parents' area";
            static engine::GameObject* none = nullptr;
            return *none;
        }
        return found->GetGameObject();
    }
    static std::string Page(const std::string& name) { return "Content/Panel/Pages/" + name; }

    static TabMiniGames* GamesTab() { return Part(Page("PageGames")).GetComponent<TabMiniGames>(); }
    static TabVideos* VideosTab() { return Part(Page("PageVideos")).GetComponent<TabVideos>(); }
    static MiniGameDownloader* GameRow(EMiniGame game) {
        for (MiniGameDownloader* row : GamesTab()->Rows()) {
            if (row->miniGameType() == game) {
                return row;
            }
        }
        return nullptr;
    }

    AppResources resources{{{"Scene_Parents", EmptyScene()}}};
    engine::testing::TempFolder cache{"pemlo-parents-cache"};
    engine::testing::TempFolder dataFolder{"pemlo-parents-data"};
    engine::testkit::ScopedSettings settings;
    TestHttpServer server;
    std::vector<engine::CatalogPack> catalog;
    std::unique_ptr<engine::testing::Harness> harness;
};

} // namespace Pemlo::test
