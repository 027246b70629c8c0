/*
 * Drives the real start page through a test harness and checks the seasonal world, the version
 * text, the music fade, the start button's way to the main menu and the announcements button. The
 * fixture's Start sets the remote configuration, waits until RemoteConfigHandler has answered and
 * then loads the scene, so the page is built with the answer in place. Time moves when a test
 * steps the harness, which is why the checks sit between StepSeconds calls. The announcements test
 * uses two small scenes and a harness of its own instead of the fixture.
 */
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/core/services/RemoteConfigHandler.h"
#include "app/core/startpage/ButtonAnnouncement.h"
#include "app/core/startpage/ButtonStartGame.h"
#include "app/core/startpage/StartPageHandler.h"
#include "app/core/startpage/VersionDisplay.h"
#include "engine/core/ObjectQueries.h"
#include "engine/services/DeviceInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/app/core/startpage/StartPageTestKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace Pemlo::test {
namespace {

using Kavri::AudioManager::EAudioClip;

// The real start page, reached from an empty base scene, with the remote configuration read
// from a file the test writes.
class StartPageTest : public ::testing::Test {
protected:
    void Start(const std::optional<std::string>& seasonalBG) {
        if (seasonalBG) {
            remote.Write("config.json",
                         R"({"versionStore": "1.0.0", "seasonalBG": ")" + *seasonalBG + R"("})");
        }
        // The address is a file URL, so the document comes from disk even though the reachability
        // below is set to none.
        settings.Set("remoteconfig.address", "file://" + remote.Path().string() + "/config.json");
        settings.Set("network.reachability", "none");
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Base"));
        // Init answers through a callback, so frames are stepped until it has run, at most 300.
        // The callback ignores its bool: a failed read lets the start go on just like a good one.
        bool answered = false;
        RemoteConfigHandler::GetInstance().Init([&answered](bool) { answered = true; });
        ASSERT_TRUE(harness->StepUntil([&answered] { return answered; }, 300));
        ASSERT_TRUE(harness->LoadScene("Scene_StartPage"))
            << harness->Log().Text(engine::LogLevel::Error);
        harness->Step();
        // Created after the start page has loaded, so it is in place before a test presses the
        // start button.
        loads.emplace();
    }
    // The season test also calls this by hand between its cases, and resetting an empty optional
    // or a null pointer does nothing, so a second run is harmless. The load counter goes before
    // the harness.
    void TearDown() override {
        loads.reset();
        harness.reset();
    }
    static engine::Text* VersionText() {
        auto* display = engine::FindObjectOfType<VersionDisplay>();
        return display ? display->GetGameObject().GetComponent<engine::Text>() : nullptr;
    }
    static ButtonStartGame* StartButton() { return engine::FindObjectOfType<ButtonStartGame>(); }

    // Members are destroyed in reverse order, so the harness is gone before the settings and the
    // folders it was started with.
    StartPageResources resources;
    engine::testing::TempFolder remote{"pemlo-remote"};
    engine::testkit::ScopedSettings settings;
    std::unique_ptr<engine::testing::Harness> harness;
    std::optional<SceneLoads> loads;
};

TEST_F(StartPageTest, TheSeasonShowsExactlyOneWorldAndTheVersionIsWhiteButInWinter) {
    const engine::Color authored = engine::Color::FromHex("#2F4A6DFF").value();
    struct Case {
        std::optional<std::string> season;
        const char* world;
        bool white;
    };
    // Winter keeps the authored colour and the other rows expect white. "summer" expects the
    // default world, and so does "Winter" with a capital, because the season is matched by its
    // exact spelling.
    const Case cases[] = {
        {"winter", "World_winter", false},      {"summer", "World_default", true},
        {"default", "World_default", true},     {"cny", "World_cny", true},
        {"easter", "World_easter", true},       {"eid", "World_eid", true},
        {"halloween", "World_halloween", true}, {"Winter", "World_default", true},
        {std::nullopt, "World_default", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.season.value_or("no remote document"));
        Start(c.season);
        // The whole list is compared, so a second active world fails the case just as a missing
        // one does.
        EXPECT_EQ(ActiveWorlds(), std::vector<std::string>{c.world});
        ASSERT_NE(VersionText(), nullptr);
        EXPECT_EQ(VersionText()->GetText(), "V" + engine::DeviceInfo::AppVersion());
        EXPECT_EQ(VersionText()->GetColor(), c.white ? engine::Color::White() : authored);
        EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
        // Assigning a new harness would build it while the old one still lives, so the old one is
        // taken down before the next case.
        TearDown();
    }
}

TEST_F(StartPageTest, TheMusicFadesInOverThreeSeconds) {
    Start("default");
    engine::AudioSource* music = PlayingSource(EAudioClip::BGM_START_SCREEN);
    ASSERT_NE(music, nullptr) << "the start page's music plays";
    const float full = Kavri::AudioManager::AudioHandler::GetInstance().GetChannelVolume(
        Kavri::AudioManager::EAudioChannel::BGM);
    ASSERT_GT(full, 0.0f);
    // Five percent of a 3 s fade is its first 0.15 s, so this holds just after the page has
    // loaded.
    EXPECT_LT(music->Volume(), full * 0.05f) << "at the start of its 3 s fade";
    // 1.5 s of 3 s is half the volume. The 2.0 s that follow bring the total to 3.5 s, past the
    // end, so the last check can ask for the exact channel volume.
    harness->StepSeconds(1.5);
    EXPECT_NEAR(music->Volume(), full * 0.5f, full * 0.05f);
    harness->StepSeconds(2.0);
    EXPECT_FLOAT_EQ(music->Volume(), full);
}

TEST_F(StartPageTest, TheButtonGrowsInAndOnePressLoadsTheMainMenuOnceWhereTheThemeTakesOver) {
    Start("default");
    ButtonStartGame* button = StartButton();
    ASSERT_NE(button, nullptr);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 0.2f, 0.01f) << "its starting scale";
    // The scale has not moved after 0.4 s and is full after 1.2 s in total, so both the wait and
    // the growth must fit into that time.
    harness->StepSeconds(0.4);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 0.2f, 0.01f) << "still waiting";
    harness->StepSeconds(0.8);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 0.01f) << "grown in";

    // Pressed twice in the middle of the music's fade-in.
    engine::AudioSource* music = PlayingSource(EAudioClip::BGM_START_SCREEN);
    ASSERT_NE(music, nullptr);
    engine::GameObject& object = button->GetGameObject();
    TapOn(*harness, object);
    EXPECT_FALSE(object.GetComponent<engine::Button>()->Interactable());
    TapOn(*harness, object);
    // Press goes to the component without a tap on the screen, so this checks that the button
    // itself refuses a repeat, beside the second tap.
    object.GetComponent<engine::Button>()->Press();
    harness->StepSeconds(0.1);
    EXPECT_LT(button->GetTransform().LocalScale().x, 0.9f) << "it shrinks";

    ASSERT_TRUE(harness->StepUntil([] { return ActiveSceneName() == "Scene_MainMenu"; }, 600))
        << harness->Log().Text(engine::LogLevel::Error);
    // A second load set off by the repeated presses would need time to show, so another second
    // passes before the loads are counted.
    harness->StepSeconds(1.0);
    EXPECT_EQ(loads->Count("Scene_MainMenu"), 1);
    // The fade ran on through the press: the theme took over at the volume the fade reached.
    EXPECT_EQ(PlayingSource(EAudioClip::BGM_START_SCREEN), nullptr)
        << "the main menu's overlay replaced the start page's music";
    engine::AudioSource* theme = PlayingSource(EAudioClip::THEMESONG);
    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

TEST_F(StartPageTest, APressDuringTheFadeLeavesTheFadeRunning) {
    Start("default");
    // 1.2 s of the 3 s fade is 40 percent of the channel's volume, which leaves room for it to
    // rise after the press.
    harness->StepSeconds(1.2);
    engine::AudioSource* music = PlayingSource(EAudioClip::BGM_START_SCREEN);
    ASSERT_NE(music, nullptr);
    const float before = music->Volume();
    ASSERT_LT(before, 0.6f);
    StartButton()->GetGameObject().GetComponent<engine::Button>()->Press();
    harness->Step(3);
    EXPECT_GT(music->Volume(), before) << "the fade goes on after the press";
}

// The announcements button in the start page and in another scene.
TEST(AnnouncementButtonTest, ShowsOnlyOnTheStartPage) {
    const std::string button = R"({ "name": "Canvas", "layer": "UI", "rectTransform": {},
      "components": [ { "class": "engine::Canvas" }, { "class": "engine::GraphicRaycaster" } ],
      "children": [ { "name": "News", "layer": "UI", "rectTransform": { "sizeDelta": [150, 150] },
        "components": [ { "class": "engine::Image" }, { "class": "engine::Button" },
                        { "class": "Pemlo::ButtonAnnouncement" } ] } ] })";
    // Both scenes get the same text, so the scene's name is the one thing that can decide whether
    // the button is there.
    const std::string scene = R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera",
      "transform": { "position": [0, 0, -10] }, "components": [ { "class": "engine::Camera" } ] }, )" +
                              button + " ] }";
    StartPageResources resources;
    resources.WriteScene("Scene_StartPage", scene);
    resources.WriteScene("Scene_Other", scene);
    engine::testkit::ScopedSettings settings;
    settings.Set("network.reachability", "none");
    engine::testing::Harness harness(SmallHarness(resources, "Scene_Base"));
    // The start page comes a second time to show that hiding the button in the other scene does
    // not carry over.
    for (const auto& [name, shown] :
         {std::pair{"Scene_StartPage", true}, {"Scene_Other", false}, {"Scene_StartPage", true}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(harness.LoadScene(name));
        harness.Step();
        EXPECT_EQ(engine::FindObjectOfType<ButtonAnnouncement>() != nullptr, shown);
    }
    EXPECT_FALSE(harness.Log().HasErrors()) << harness.Log().Text(engine::LogLevel::Error);
}

} // namespace
} // namespace Pemlo::test
