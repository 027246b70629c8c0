/*
 * Checks that a scene held in a content pack comes in through the transition panel: after an extra
 * wait, with a hide left to the game, and when the load fails. Setup serves a pack and its
 * catalogue, points the content settings at that server, starts the harness and downloads the pack
 * before a test body runs. Each test then requests a load and steps frames until the active scene
 * or the panel changes, while a listener counts the closed events.
 */
#include "app/core/panels/PanelEvents.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/PackBuilder.h"
#include "engine/content/TestHttpServer.h"
#include "engine/services/ServicesTestKit.h"
#include "tests/app/core/AppTestKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace Pemlo::test {
namespace {

// A game scene in a pack on a loopback server, loaded through the transition panel as the
// carousel does.
class PackSceneTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The same bytes are served and used for the catalogue record, so a change to the pack
        // reaches both.
        auto bytes =
            engine::testkit::PackBuilder("Memory")
                .Add("memory/scenes/Scene_Memory.json", "scene", EmptyScene(), "Scene_Memory")
                .Bytes();
        server.Serve("/Memory.zip", bytes);
        server.Serve("/catalog.json", engine::testkit::CatalogJson({engine::testkit::CatalogRecord(
                                          "Memory", "Memory.zip", bytes)}));
        settings.Set("content.address", server.Address());
        settings.Set("content.cache", (cache.Path() / "cache").string());
        settings.Set("network.reachability", "wifi");
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Base"));
        harness->Step(2);
        ASSERT_TRUE(harness->LoadScene("Scene_MainMenu"));
        auto init = engine::ContentSystem::Initialize();
        auto download = engine::ContentSystem::DownloadDependencies("Memory");
        // The download is requested without waiting for Initialize to finish, so this wait covers
        // both handles.
        ASSERT_TRUE(StepUntil([&] { return init.IsDone() && download.IsDone(); }));
        ASSERT_TRUE(download.Succeeded()) << download.Error();
        // Listening starts only now, after the main menu has loaded, so the count covers just the
        // transitions a test makes itself.
        closed.emplace();
    }
    void TearDown() override {
        closed.reset();
        harness.reset();
    }
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1200) {
        return test::StepUntilOverNetwork(*harness, condition, maxFrames);
    }
    static bool PanelUp() { return SceneTransitionLoadingPanel::GetInstance() != nullptr; }

    // Scene_Memory is left out on purpose: it can then only come from the downloaded pack.
    AppResources resources{{{"Scene_Base", EmptyScene()}, {"Scene_MainMenu", EmptyScene()}}};
    engine::testing::TempFolder cache{"pemlo-cache"};
    engine::testkit::ScopedSettings settings;
    engine::testkit::TestHttpServer server;
    std::unique_ptr<engine::testing::Harness> harness;
    std::optional<Heard<EventSceneTransition_Closed>> closed;
};

TEST_F(PackSceneTransitionTest, TheGameSceneComesInAfterTheExtraWaitAndThePanelThenCloses) {
    SceneTransitionLoadingPanel::LoadSceneAsyncContent({"memory/scenes/Scene_Memory.json"}, 1.5f);
    harness->StepSeconds(1.6); // fade-in 0.5 s, load, then 1.5 s more
    // The new scene can't be due before 0.5 + 1.5 = 2.0 s, even if loading took no time, so at 1.6
    // s the menu must still be active.
    EXPECT_EQ(ActiveSceneName(), "Scene_MainMenu");
    ASSERT_TRUE(StepUntil([] { return ActiveSceneName() == "Scene_Memory"; }));
    ASSERT_TRUE(StepUntil([] { return !PanelUp(); }));
    EXPECT_EQ(closed->count(), 1);
    SceneTransitionLoadingPanel::HideLoadScene(); // after a plain load: nothing
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

TEST_F(PackSceneTransitionTest, ACustomHideLoadKeepsThePanelUntilTheGameReleasesItOnce) {
    SceneTransitionLoadingPanel::LoadSceneAsyncContentCustomHideLoading(
        {"memory/scenes/Scene_Memory.json"}, 0.0f);
    ASSERT_TRUE(StepUntil([] { return ActiveSceneName() == "Scene_Memory"; }));
    // No extra wait was requested, so only the custom hide can keep the panel up for these three
    // seconds.
    harness->StepSeconds(3.0);
    EXPECT_TRUE(PanelUp()) << "the game has not laid out its first round yet";
    SceneTransitionLoadingPanel::HideLoadScene();
    SceneTransitionLoadingPanel::HideLoadScene();
    ASSERT_TRUE(StepUntil([] { return !PanelUp(); }));
    // Two releases were sent, yet one closed event is expected.
    EXPECT_EQ(closed->count(), 1);
}

TEST_F(PackSceneTransitionTest, AScenePackThatFailsToLoadClosesThePanelAndClearsTheCustomHide) {
    SceneTransitionLoadingPanel::LoadSceneAsyncContentCustomHideLoading(
        {"memory/scenes/Scene_Missing.json"}, 0.0f);
    ASSERT_TRUE(StepUntil([] { return !PanelUp(); }));
    EXPECT_EQ(ActiveSceneName(), "Scene_MainMenu");
    // A failed load still raises the closed event once, and the menu stays active beneath.
    EXPECT_EQ(closed->count(), 1);
    // The next custom-hide game still gets its panel held.
    SceneTransitionLoadingPanel::LoadSceneAsyncContentCustomHideLoading(
        {"memory/scenes/Scene_Memory.json"}, 0.0f);
    ASSERT_TRUE(StepUntil([] { return ActiveSceneName() == "Scene_Memory"; }));
    harness->StepSeconds(1.0);
    // HideLoadScene has not been called since this load began, so the panel must still be held a
    // second after the scene came in.
    EXPECT_TRUE(PanelUp());
}

} // namespace
} // namespace Pemlo::test
