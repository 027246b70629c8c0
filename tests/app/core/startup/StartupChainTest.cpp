/*
 * Runs the start-up chain from the base scene to the start page against a loopback server and
 * checks which notice stops it, how an answer lets it go on and what state it leaves behind. SetUp
 * serves the packs and their catalogue, while Start adds what differs between runs, builds the
 * harness and loads the base scene, which sets the chain going. Tests then step frames with waits
 * for the network in between, because transfers run beside the simulated time. The main test walks
 * a table of runs, and the others cover the splash, the saved videos and a return to the base
 * scene.
 */
#include "app/core/panels/AppUpdateNoticePanel.h"
#include "app/core/panels/DownloadNoWiFiPanel.h"
#include "app/core/panels/DownloadServerIssueLoadingPanel.h"
#include "app/core/panels/NoInternetLoadingPanel.h"
#include "app/core/panels/OverlayLoadingPanel.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/services/EngineServicesHandler.h"
#include "app/core/startup/BaseSceneHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/PackBuilder.h"
#include "engine/content/TestHttpServer.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/services/ServicesTestKit.h"
#include "engine/services/localization/Localization.h"
#include "framework/audio/AudioHandler.h"
#include "framework/menus/SO_Menu.h"
#include "framework/panels/SO_LoadingPanels.h"
#include "tests/app/core/AppTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Pemlo::test {
namespace {

using engine::testkit::TestHttpServer;

// A file that cannot be opened gives an empty string, not an error here.
std::string ReadBuiltScene(const std::string& name) {
    std::ifstream in(std::filesystem::path(PEMLO_BUILD_DIR) / "data" / "scenes" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether a source plays the clip whose asset name holds `name`.
bool ClipPlaying(const std::string& name) {
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>(true)) {
        // A source may have no clip, so that is tested before its asset name is read.
        if (source->IsPlaying() && source->Clip() &&
            source->Clip()->AssetName().find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// What the child meets on the way to the start page, and how the test answers it.
enum class Meet { Nothing, NoInternet, ServerIssue, UpdateNotice, WiFiQuestion };

// The defaults describe a plain online start without a notice, so a row in the table names just
// what differs from it. Designated initialisers must follow the order of these fields, so a new
// field has to be placed with that in mind.
struct ChainRun {
    const char* name;
    const char* reachability;
    bool servicesFail = false;
    const char* remoteConfig = R"({"versionStore": "1.0.0", "forceUpdate": false})";
    bool wifiOnly = true;
    Meet meets = Meet::Nothing;
    // How the notice is answered: pressed button path below the panel; "" leaves it up.
    const char* answer = "";
    // Set before the answer (a reconnect).
    const char* reachabilityBeforeAnswer = nullptr;
    // Ends on the start page.
    bool reachesStartPage = true;
    // This and the next field are compared on the start page, so they go unchecked for a run that
    // its notice holds back.
    bool contentStarted = true;
    bool firstStartDownloaded = true;
};

// The real base scene and start page over a loopback server holding the catalogue's
// pre-installed packs and the remote configuration.
class StartupChainTest : public ::testing::Test {
protected:
    // One label names the pack, its zip file, its catalogue record and the folder of its single
    // text file.
    static constexpr const char* kPreInstalled[] = {"MatchOutline", "Memory", "Puzzle", "Coloring",
                                                    "AnimalSound"};

    void SetUp() override {
        std::vector<engine::CatalogPack> catalog;
        for (const char* label : kPreInstalled) {
            // The same bytes go into the catalogue record and onto the server, so the record
            // describes exactly what a download returns.
            auto bytes = engine::testkit::PackBuilder(label)
                             .Add(std::string(label) + "/readme.txt", "text", label)
                             .Bytes();
            catalog.push_back(
                engine::testkit::CatalogRecord(label, std::string(label) + ".zip", bytes));
            server.Serve("/" + std::string(label) + ".zip", bytes);
        }
        server.Serve("/catalog.json", engine::testkit::CatalogJson(catalog));
        settings.Set("content.address", server.Address());
        // The cache is a folder inside the temporary one, so the table test can delete it between
        // runs and keep the parent.
        settings.Set("content.cache", (cache.Path() / "cache").string());
        settings.Set("remoteconfig.address", server.Address() + "/remote_config.json");
        // Skipped by default to keep the runs short. The splash tests turn it off again, which has
        // to happen before Start.
        settings.Set("app.skipSplash", "on");
    }
    void TearDown() override {
        loads.reset();
        harness.reset();
    }

    // Order matters here. The settings and the remote configuration come first, the harness starts
    // without a scene so that the Wi-Fi option can be saved before the chain begins, and the load
    // counter exists before the base scene is loaded, so that the later load of the start page is
    // counted.
    void Start(const ChainRun& run) {
        settings.Set("network.reachability", run.reachability);
        settings.Set("services.fail", run.servicesFail ? "on" : "off");
        server.Serve("/remote_config.json", std::string(run.remoteConfig));
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, ""));
        SaveData_v01::GetInstance().SetDownloadOverWiFiOption(run.wifiOnly);
        loads.emplace();
        ASSERT_TRUE(harness->LoadScene("Scene_Base"));
    }
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
        return test::StepUntilOverNetwork(*harness, condition, maxFrames);
    }
    void StepSeconds(double seconds) {
        // Counts 60 frames to the second and adds one against rounding down: 2.5 s gives 151
        // frames. The network wait after each frame lets transfers keep up with the stepped time.
        const int frames = static_cast<int>(seconds * 60.0) + 1;
        for (int i = 0; i < frames; ++i) {
            harness->Step();
            engine::ContentSystem::WaitForNetwork(1);
        }
    }
    // Returns null while the panel is not up, which is what the callers poll for. They ask again
    // each time and keep no pointer, since an answered panel goes away.
    static Kavri::ALoadingPanelBase* NoticeOf(Meet meet) {
        switch (meet) {
        case Meet::NoInternet:
            return NoInternetLoadingPanel::GetInstance();
        case Meet::ServerIssue:
            return DownloadServerIssueLoadingPanel::GetInstance();
        case Meet::UpdateNotice:
            return AppUpdateNoticePanel::GetInstance();
        case Meet::WiFiQuestion:
            return DownloadNoWiFiPanel::GetInstance();
        case Meet::Nothing:
            break;
        }
        return nullptr;
    }

    // Declared first and so destroyed last: the harness and the load counter at the end of the
    // list go before the resources, cache, settings and server they work with.
    AppResources resources{{{"Scene_Base", ReadBuiltScene("Scene_Base")},
                            {"Scene_StartPage", ReadBuiltScene("Scene_StartPage")}},
                           true};
    engine::testing::TempFolder cache{"pemlo-cache"};
    engine::testkit::ScopedSettings settings;
    TestHttpServer server;
    std::unique_ptr<engine::testing::Harness> harness;
    std::optional<SceneLoads> loads;
};

TEST_F(StartupChainTest, EachRunEndsOnTheStartPageOnceItsNoticeIsAnswered) {
    // The mobile rows show how the saved option and the answer combine. With Wi-Fi only set, the
    // question appears. Accepting it downloads the first-start content, and declining it still
    // reaches the start page with the content system started but nothing downloaded. With any
    // network allowed there is no question and the download runs.
    const ChainRun runs[] = {
        {.name = "online on Wi-Fi", .reachability = "wifi"},
        {.name = "offline, cancelled",
         .reachability = "none",
         .meets = Meet::NoInternet,
         .answer = "Card/Cancel",
         .contentStarted = false,
         .firstStartDownloaded = false},
        {.name = "offline, then reconnected",
         .reachability = "none",
         .meets = Meet::NoInternet,
         .answer = "Card/Retry",
         .reachabilityBeforeAnswer = "wifi"},
        {.name = "server issue",
         .reachability = "wifi",
         .servicesFail = true,
         .meets = Meet::ServerIssue,
         .answer = "Card/Close"},
        {.name = "update notice, not forced",
         .reachability = "wifi",
         .remoteConfig = R"({"versionStore": "9.0.0", "forceUpdate": false})",
         .meets = Meet::UpdateNotice,
         .answer = "Card/Later"},
        {.name = "update notice, forced",
         .reachability = "wifi",
         .remoteConfig = R"({"versionStore": "9.0.0", "forceUpdate": true})",
         .meets = Meet::UpdateNotice,
         .reachesStartPage = false,
         .contentStarted = false,
         .firstStartDownloaded = false},
        {.name = "mobile data, Wi-Fi only, accepted",
         .reachability = "mobile",
         .meets = Meet::WiFiQuestion,
         .answer = "Card/Ok"},
        {.name = "mobile data, Wi-Fi only, declined",
         .reachability = "mobile",
         .meets = Meet::WiFiQuestion,
         .answer = "Card/Cancel",
         .firstStartDownloaded = false},
        {.name = "mobile data, any network", .reachability = "mobile", .wifiOnly = false},
    };
    for (const ChainRun& run : runs) {
        SCOPED_TRACE(run.name);
        loads.reset();
        harness.reset();
        // Packs left from the run before would hide whether this run downloaded anything, so the
        // cache is emptied. The harness has been dropped by then, so nothing is using the folder.
        std::filesystem::remove_all(cache.Path() / "cache");
        Start(run);
        if (run.meets != Meet::Nothing) {
            ASSERT_TRUE(StepUntil([&] { return NoticeOf(run.meets) != nullptr; }));
            // Another second of frames shows that the chain really stays in the base scene, and
            // was not just caught on its way past the notice.
            StepSeconds(1.0);
            EXPECT_EQ(ActiveSceneName(), "Scene_Base") << "the chain waits for the notice";
            EXPECT_NE(OverlayLoadingPanel::GetInstance(), nullptr);
            if (run.reachabilityBeforeAnswer) {
                // The network comes back before the button is pressed, so the retry already finds
                // Wi-Fi.
                settings.Set("network.reachability", run.reachabilityBeforeAnswer);
            }
            if (*run.answer) {
                engine::Transform* button = NoticeOf(run.meets)->GetTransform().Find(run.answer);
                ASSERT_NE(button, nullptr);
                // Press calls the component directly and would not show that a button is hidden,
                // so its visibility is checked first.
                ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy());
                button->GetGameObject().GetComponent<engine::Button>()->Press();
            }
        }
        if (!run.reachesStartPage) {
            // Five more seconds without an answer must change nothing. The run ends here, because
            // the checks below need the start page.
            StepSeconds(5.0);
            EXPECT_EQ(ActiveSceneName(), "Scene_Base");
            EXPECT_NE(NoticeOf(run.meets), nullptr) << "a forced update cannot be left";
            EXPECT_EQ(engine::Time::TargetFrameRate(), BaseSceneHandler::kFrameRate)
                << "a chain held by a notice is paced again";
            continue;
        }
        ASSERT_TRUE(StepUntil([] { return ActiveSceneName() == "Scene_StartPage"; }));
        // The loading panels may outlast the scene change, so the state is examined once the last
        // of them has gone.
        ASSERT_TRUE(
            StepUntil([] { return Kavri::SO_LoadingPanels::GetInstance()->isPanelsEmpty(); }));
        EXPECT_EQ(loads->Count("Scene_StartPage"), 1);
        EXPECT_EQ(engine::Time::TargetFrameRate(), BaseSceneHandler::kFrameRate)
            << "the start page runs paced";
        EXPECT_EQ(engine::ContentSystem::IsInitialized(), run.contentStarted);
        // On Wi-Fi the start page may come while the first-start download still runs.
        EXPECT_TRUE(StepUntil([&] {
            // Despite its name, the flag is expected to be true once the first-start download has
            // finished. It is polled because that download can end after the start page has
            // appeared.
            return SaveData_v01::GetInstance().firstTimeInstall() == run.firstStartDownloaded;
        }));
        EXPECT_EQ(SaveData_v01::GetInstance().ContainsDownloadedMiniGameSetOffline(
                      EMiniGame::MEMORY_GAME),
                  run.firstStartDownloaded);
        // Without this check two unset languages would compare as equal in the next one.
        EXPECT_FALSE(SaveData_v01::GetInstance().gameLanguage().empty());
        EXPECT_EQ(engine::Localization::CurrentLanguage(),
                  SaveData_v01::GetInstance().gameLanguage());
        engine::Camera* ui = Kavri::SO_Menu::GetInstance()->uiCamera();
        // The masks are compared as whole values, so an extra layer on the UI camera fails the
        // test as much as a missing one.
        EXPECT_EQ(ui->CullingMask().value,
                  engine::LayerMask::GetMask({"UI", "MainMenuProp"}).value);
        EXPECT_FLOAT_EQ(ui->NearClipPlane(), 0.0f);
    }
}

TEST_F(StartupChainTest, AnOfflineStartKeepsTheVideosMarkedAsDownloaded) {
    Start({.name = "offline", .reachability = "none"});
    // Marked while the chain is still on its way to the notice, so the mark is there before the
    // offline start goes on.
    SaveData_v01::GetInstance().AddToDownloadedVideoSetOffline(EVideoName::VIDEO_PQT_CAPYBARA);
    ASSERT_TRUE(StepUntil([] { return NoInternetLoadingPanel::GetInstance() != nullptr; }));
    NoInternetLoadingPanel::GetInstance()->OnCancelPressed();
    ASSERT_TRUE(StepUntil([] { return ActiveSceneName() == "Scene_StartPage"; }));
    // Leaves time after the scene change for a late clean-up of the saved videos to show itself.
    StepSeconds(1.0);
    EXPECT_TRUE(SaveData_v01::GetInstance().ContainsDownloadedVideoSetOffline(
        EVideoName::VIDEO_PQT_CAPYBARA))
        << "no size could be told offline, so nothing was taken out";
}

TEST_F(StartupChainTest, AColdStartPlaysTheSplashWithTheLogoSoundAndWaitsForItsEnd) {
    // SetUp has switched the splash off, so this must come before Start loads the base scene.
    settings.Set("app.skipSplash", "off");
    Start({.name = "cold start", .reachability = "wifi"});
    harness->Step(2);
    engine::GameObject* splash = engine::FindGameObject("Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->ActiveInHierarchy());
    EXPECT_TRUE(ClipPlaying("LOGO_SCREEN"));
    // With the two frames above this makes 153 frames, about 2.55 s, so the splash should still be
    // running when the overlay is looked for.
    StepSeconds(2.5); // the splash runs 3 s
    EXPECT_EQ(OverlayLoadingPanel::GetInstance(), nullptr) << "nothing else until the video ends";
    // A splash that fails logs this warning and lets the chain go on, so its absence shows that
    // the clip really played.
    EXPECT_FALSE(harness->Log().Contains(engine::LogLevel::Warning, "Splash video"));
    ASSERT_TRUE(StepUntil([] { return OverlayLoadingPanel::GetInstance() != nullptr; }, 1200));
    EXPECT_EQ(engine::FindGameObject("Splash"), nullptr) << "hidden once it ended";
    ASSERT_TRUE(StepUntil([] { return ActiveSceneName() == "Scene_StartPage"; }));
}

TEST_F(StartupChainTest, ASplashThatCannotPlayDoesNotHoldTheStartUp) {
    settings.Set("app.skipSplash", "off");
    std::string scene = ReadBuiltScene("Scene_Base");
    const std::string clip = R"("m_splashClip": "media/video/splash.webm")";
    // Replacing text at a position that was not found would throw, so a changed scene file is
    // reported here instead.
    ASSERT_NE(scene.find(clip), std::string::npos);
    scene.replace(scene.find(clip), clip.size(), R"("m_splashClip": "media/video/missing.webm")");
    // The changed scene must be written before Start, which loads it.
    resources.WriteScene("Scene_Base", scene);
    Start({.name = "no clip", .reachability = "wifi"});
    ASSERT_TRUE(StepUntil([] { return ActiveSceneName() == "Scene_StartPage"; }, 1200));
    // Reaching the start page would not tell a failed splash from one that played to its end, but
    // the warning does.
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Warning, "Splash video"));
}

TEST_F(StartupChainTest, ReturningToTheBaseSceneSkipsTheSplashAndWaitsForOpenPanels) {
    settings.Set("app.skipSplash", "off");
    Start({.name = "return", .reachability = "wifi"});
    // The base scene was already loaded once in this harness, so loading it again below counts as
    // a return and not as a cold start.
    ASSERT_TRUE(harness->LoadScene("Scene_StartPage"));
    harness->Step();
    // Opened before the base scene comes back, so the chain meets an open panel from its
    // beginning.
    DownloadServerIssueLoadingPanel::Show();
    ASSERT_TRUE(harness->LoadScene("Scene_Base"));
    StepSeconds(1.0);
    EXPECT_EQ(engine::FindGameObject("Splash"), nullptr);
    EXPECT_EQ(OverlayLoadingPanel::GetInstance(), nullptr) << "waits for the open panel";
    // Closing the panel is the one thing that changes here, so the start page that follows shows
    // what the chain was waiting for.
    DownloadServerIssueLoadingPanel::Hide();
    ASSERT_TRUE(StepUntil([] { return ActiveSceneName() == "Scene_StartPage"; }));
}

} // namespace
} // namespace Pemlo::test
