/*
 * Exercises transitions between built-in scenes and the connectivity panels that depend on them.
 * Every test starts online in Scene_MainMenu with its listeners already attached, requests a load
 * and steps frames, then compares the active scene, the panel instance and the event counts. The
 * connectivity tests also change the reachability setting between transitions, because the scene
 * that is active at that moment decides whether a notice appears at once, later or not at all.
 */
#include "app/core/panels/InternetConnectedLoadingPanel.h"
#include "app/core/panels/NoInternetLoadingPanel.h"
#include "app/core/panels/OverlayLoadingPanel.h"
#include "app/core/panels/PanelEvents.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/core/services/OnlineConnectionHandler.h"
#include "engine/services/ServicesTestKit.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/panels/SO_LoadingPanels.h"
#include "tests/app/core/AppTestKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace Pemlo::test {
namespace {

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.Set("network.reachability", "wifi");
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Base"));
        harness->Step(2);
        ASSERT_TRUE(harness->LoadScene("Scene_MainMenu"));
        harness->Step();
        // Both listeners are attached after the first scenes have loaded, so their counts start at
        // zero for the test body. TearDown drops them before the harness.
        closed.emplace();
        loads.emplace();
    }
    void TearDown() override {
        loads.reset();
        closed.reset();
        harness.reset();
    }
    // Reads through the panel instance without a null check, so call it only while a transition is
    // up.
    static float PanelAlpha() {
        return SceneTransitionLoadingPanel::GetInstance()
            ->GetGameObject()
            .GetComponent<engine::CanvasGroup>()
            ->Alpha();
    }
    // Goes to a scene through the panel and waits until the panel has closed.
    void Transition(const std::string& scene) {
        SceneTransitionLoadingPanel::LoadSceneAsync(scene);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test body
        // carries on after a transition that went wrong.
        ASSERT_TRUE(harness->StepUntil(
            [] { return SceneTransitionLoadingPanel::GetInstance() == nullptr; }, 300));
        ASSERT_EQ(ActiveSceneName(), scene);
    }
    void SetNetwork(const char* reachability) {
        settings.Set("network.reachability", reachability);
        // Stepping after each change lets it be noticed by itself. Without the frames, "none"
        // followed directly by "wifi" would look like no change.
        harness->Step(2);
    }

    // Scene_Nowhere is missing from this list, which is what makes it the unknown scene in the
    // failure test.
    AppResources resources{{{"Scene_Game", EmptyScene()},
                            {"Scene_MainMenu", EmptyScene()},
                            {"Scene_StartPage", EmptyScene()},
                            {"Scene_Base", EmptyScene()}}};
    engine::testkit::ScopedSettings settings;
    std::unique_ptr<engine::testing::Harness> harness;
    std::optional<Heard<EventSceneTransition_Closed>> closed;
    std::optional<SceneLoads> loads;
};

TEST_F(TransitionTest, ALoadByNameFadesInLoadsAndRaisesOneClosedNoticeAfterTheFadeOut) {
    SceneTransitionLoadingPanel::LoadSceneAsync("Scene_Game");
    ASSERT_NE(SceneTransitionLoadingPanel::GetInstance(), nullptr);
    // No frame has been stepped yet, so this is the very start of the fade-in.
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    harness->StepSeconds(0.4);
    EXPECT_EQ(ActiveSceneName(), "Scene_MainMenu") << "the old scene stays until the fade ends";
    ASSERT_TRUE(harness->StepUntil([] { return ActiveSceneName() == "Scene_Game"; }, 60));
    // The scene swap happens behind the panel: it is still up at this point and the closed event
    // is still to come.
    EXPECT_NE(SceneTransitionLoadingPanel::GetInstance(), nullptr);
    EXPECT_EQ(closed->count(), 0);
    ASSERT_TRUE(harness->StepUntil(
        [] { return SceneTransitionLoadingPanel::GetInstance() == nullptr; }, 60));
    EXPECT_EQ(closed->count(), 1);
    // A further second gives a stray second event time to arrive before the count is read again.
    harness->StepSeconds(1.0);
    EXPECT_EQ(closed->count(), 1);
    EXPECT_EQ(loads->Count("Scene_Game"), 1);
}

TEST_F(TransitionTest, WithoutFadeInThePanelIsOpaqueAtOnceAndTheLoadStartsInTheSameFrame) {
    SceneTransitionLoadingPanel::LoadSceneAsync("Scene_StartPage", false, true);
    // The alpha is read before any frame is stepped, so the panel must be opaque as soon as the
    // call returns. One frame is then enough to make the new scene active.
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    harness->Step();
    EXPECT_EQ(ActiveSceneName(), "Scene_StartPage");
}

TEST_F(TransitionTest, ASecondTransitionWhileOneRunsIsIgnored) {
    SceneTransitionLoadingPanel::LoadSceneAsync("Scene_Game");
    // This request is dropped with a warning, not queued: Scene_StartPage never loads and only one
    // closed event is raised for the two calls.
    SceneTransitionLoadingPanel::LoadSceneAsync("Scene_StartPage");
    ASSERT_TRUE(harness->StepUntil(
        [] { return SceneTransitionLoadingPanel::GetInstance() == nullptr; }, 300));
    EXPECT_EQ(ActiveSceneName(), "Scene_Game");
    EXPECT_EQ(loads->Count("Scene_StartPage"), 0);
    EXPECT_EQ(closed->count(), 1);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Warning, "another transition runs"));
    Transition("Scene_StartPage"); // and the next one goes ahead
}

TEST_F(TransitionTest, AnUnknownSceneClosesThePanelOverTheSceneThatStays) {
    SceneTransitionLoadingPanel::LoadSceneAsync("Scene_Nowhere");
    ASSERT_TRUE(harness->StepUntil(
        [] { return SceneTransitionLoadingPanel::GetInstance() == nullptr; }, 300));
    EXPECT_EQ(ActiveSceneName(), "Scene_MainMenu");
    // Failure ends the same way as success for listeners, with one closed event. The difference
    // shows in the active scene and in the logged error.
    EXPECT_EQ(closed->count(), 1);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "Scene_Nowhere"));
    // A normal transition must still work, so the failed one may not leave the panel marked as
    // busy.
    Transition("Scene_Game");
}

TEST_F(TransitionTest, HideLoadSceneWithoutACustomHideLoadDoesNothing) {
    SceneTransitionLoadingPanel::HideLoadScene(); // no panel at all
    SceneTransitionLoadingPanel::LoadSceneAsync("Scene_Game");
    harness->StepSeconds(0.2);
    SceneTransitionLoadingPanel::HideLoadScene();
    // The hide call comes at 0.2 s and this check at 0.4 s, both inside the 0.5 s fade-in. A hide
    // that took effect would show here as a missing panel.
    harness->StepSeconds(0.2);
    EXPECT_NE(SceneTransitionLoadingPanel::GetInstance(), nullptr);
    ASSERT_TRUE(harness->StepUntil([] { return ActiveSceneName() == "Scene_Game"; }, 60));
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

// The connectivity watch, as a child meets it: on the menus at once, in a game after the
// next transition back.
TEST_F(TransitionTest, OnTheMainMenuALostConnectionShowsTheNoInternetPanelAtOnce) {
    harness->Step(2);
    SetNetwork("none");
    EXPECT_NE(NoInternetLoadingPanel::GetInstance(), nullptr);
    EXPECT_FALSE(OnlineConnectionHandler::GetInstance().isOnline());
    SetNetwork("wifi");
    EXPECT_EQ(InternetConnectedLoadingPanel::GetInstance(), nullptr)
        << "the no-internet panel is still up";
    // The handler's state follows the network straight away, even though the no-internet panel is
    // still open and holds back the reconnected one.
    EXPECT_TRUE(OnlineConnectionHandler::GetInstance().isOnline());
}

TEST_F(TransitionTest, InAGameALostConnectionShowsOnlyAfterTheNextTransitionToAMenu) {
    Transition("Scene_Game");
    SetNetwork("none");
    harness->StepSeconds(1.0);
    EXPECT_EQ(NoInternetLoadingPanel::GetInstance(), nullptr);
    SceneTransitionLoadingPanel::LoadSceneAsync("Scene_MainMenu");
    // Going back to the menu releases the notice that the game held back. At the first frame it
    // exists, the transition panel must already be gone.
    ASSERT_TRUE(harness->StepUntil([] { return NoInternetLoadingPanel::GetInstance(); }, 300));
    EXPECT_EQ(SceneTransitionLoadingPanel::GetInstance(), nullptr)
        << "shown once no other panel is open";
}

TEST_F(TransitionTest, LosingAndRegainingInAGameLeadsToOneReloadOfTheBaseScene) {
    Transition("Scene_Game");
    // Two full cycles of losing and regaining the connection make four changes, which together
    // must lead to a single reload.
    SetNetwork("none");
    SetNetwork("wifi");
    SetNetwork("none");
    SetNetwork("wifi");
    // Another panel keeps the delayed check waiting over two transitions.
    OverlayLoadingPanel::Show();
    Transition("Scene_StartPage");
    Transition("Scene_MainMenu");
    harness->StepSeconds(1.0);
    EXPECT_EQ(InternetConnectedLoadingPanel::GetInstance(), nullptr) << "waits for the overlay";
    OverlayLoadingPanel::Hide(false);
    // The overlay was the last thing in the way, so two frames are enough for the waiting notice
    // to appear.
    harness->Step(2);
    EXPECT_NE(InternetConnectedLoadingPanel::GetInstance(), nullptr);
    ASSERT_TRUE(harness->StepUntil([] { return ActiveSceneName() == "Scene_Base"; }, 300));
    // The extra three seconds would reveal a second reload from the other cycle. The count leaves
    // out the Scene_Base load at startup, because the listener was attached after it.
    harness->StepSeconds(3.0);
    EXPECT_EQ(loads->Count("Scene_Base"), 1);
}

TEST_F(TransitionTest, InTheBaseSceneAChangeShowsNoPanel) {
    Transition("Scene_Base");
    SetNetwork("none");
    SetNetwork("wifi");
    harness->StepSeconds(1.0);
    EXPECT_TRUE(Kavri::SO_LoadingPanels::GetInstance()->isPanelsEmpty());
    // Changes seen in the base scene are not saved up for later: unlike after a game, the next
    // transition to the menu brings no panel.
    Transition("Scene_MainMenu");
    harness->StepSeconds(1.0);
    EXPECT_TRUE(Kavri::SO_LoadingPanels::GetInstance()->isPanelsEmpty());
}

} // namespace
} // namespace Pemlo::test
