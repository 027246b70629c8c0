/*
 * Drives the real main menu with injected touches and checks what the player would meet: which
 * game is centred, when a touch is a tap or a shift, and whether a tap opens the parents' gate,
 * starts the scene transition or does nothing. Start brings up the app and the event listeners,
 * and OpenMainMenu loads the menu afterwards, so a test can prepare saved data or play measures in
 * between. Download state is written straight into ContentHandler's label table, so no content
 * server is needed.
 */
#include "app/core/carousel/CarouselEvents.h"
#include "app/core/carousel/CarouselID.h"
#include "app/core/carousel/CarouselMiniGameUI.h"
#include "app/core/carousel/CarouselScrollHandler.h"
#include "app/core/carousel/PanelHandle.h"
#include "app/core/content/ContentHandler.h"
#include "app/core/gate/ParentsGateMenu.h"
#include "app/core/panels/PanelEvents.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/services/ModuleAnalyticsHandler.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/services/ModuleAnalytics.h"
#include "engine/services/ServicesTestKit.h"
#include "engine/ui/Button.h"
#include "framework/menus/SO_Menu.h"
#include "framework/panels/EventCarousel_DragMode.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/app/core/carousel/MainMenuTestKit.h"
#include "tests/app/core/kit/KitTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

namespace Pemlo::test {
namespace {

using engine::TouchPhase;
using Status = CarouselMiniGameUI::EMiniGameStatus;

// The real main menu over the build's catalogue, panels and overlay, started from an empty
// base scene, driven by finger 0 as a child would.
class MainMenuTest : public ::testing::Test {
protected:
    // The reachability is set before the app starts. The listeners are in place before the menu
    // loads, so they also hear the event raised when the first panel is centred.
    void Start(const std::string& reachability = "wifi") {
        settings.Set("network.reachability", reachability);
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Base"));
        harness->Step(2);
        clicks.emplace();
        changes.emplace();
        dragModes.emplace();
    }
    void OpenMainMenu() {
        ASSERT_TRUE(harness->LoadScene("Scene_MainMenu"))
            << harness->Log().Text(engine::LogLevel::Error);
        harness->Step(2);
        ASSERT_NE(Carousel(), nullptr);
        ASSERT_NE(Overlay(), nullptr);
    }
    // The listeners unsubscribe while the event manager's app is still running, then the harness
    // goes.
    void TearDown() override {
        dragModes.reset();
        changes.reset();
        clicks.reset();
        harness.reset();
    }

    void Drag(float dx, int steps = 6, TouchPhase end = TouchPhase::Ended) {
        DragOnCentre(*harness, dx, steps, end);
    }
    // A tap is a drag of no distance in a single step.
    void Tap() { Drag(0.0f, 1); }
    void Settle(double seconds = 1.0) { harness->StepSeconds(seconds); }
    // Writes the table entry without any transfer; false stands for a game that is known but not
    // on the device.
    static void MarkDownloaded(const std::string& label, bool loaded) {
        ContentHandler::GetInstance().AddToDictionary(label, SAssetLabelRef(loaded, "0 KB"));
    }
    AppResources resources{
        {{"Scene_Base", EmptyScene()},
         {"Scene_StartPage", EmptyScene()},
         {"Scene_MainMenu", ReadFile(BuildDataFolder() / "scenes/Scene_MainMenu.json")}}};
    engine::testkit::ScopedSettings settings;
    std::unique_ptr<engine::testing::Harness> harness;
    // Optional, because a listener can only be made once Start has created the harness.
    std::optional<Heard<EventCarousel_OnPanelClicked>> clicks;
    std::optional<Heard<EventCarousel_OnDragPanelChange>> changes;
    std::optional<Heard<EventCarousel_DragMode>> dragModes;
};

TEST_F(MainMenuTest, TheLastPlayedGameIsCentredAndAMeasureRunningIsReportedOnCreation) {
    Start();
    // The saved index counts from 0, so 3 is the fourth game, and with 16 panels it belongs in
    // slot 16 / 2 = 8.
    SaveData_v01::GetInstance().SetLastPlayedMiniGameIndex(3);
    // Leaves a play measure running, as on the way back from a game; opening the menu must end it
    // and report it once.
    ModuleAnalyticsHandler::GetInstance().SetIsInMiniGame(true, EMiniGame::PUZZLE);
    OpenMainMenu();
    EXPECT_EQ(Carousel()->panelCount(), 16);
    EXPECT_EQ(Carousel()->panelsOrder()[8], 3);
    EXPECT_EQ(Centred(), EMiniGame::COLORING) << "the fourth of the carousel order";
    EXPECT_EQ(Overlay()->miniGame(), EMiniGame::COLORING);
    EXPECT_EQ(changes->count(), 1);
    EXPECT_FALSE(ModuleAnalyticsHandler::GetInstance().isInMiniGame());
    const auto played = PlayedEvents(*harness);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0]["parameters"].contains("PUZZLE"));
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

TEST_F(MainMenuTest, DraggingAQuarterOfTheScreenShiftsOneSlotAndLessGlidesBack) {
    Start();
    OpenMainMenu();
    // The window is 320 pixels wide, so a quarter is 80: the first drag covers 72 and glides back,
    // the second covers 96 and shifts.
    const float quarter = static_cast<float>(engine::Screen::Width()) / 4.0f;
    ASSERT_EQ(Centred(), EMiniGame::MATCH_OUTLINE);
    Drag(-quarter * 0.9f);
    Settle();
    EXPECT_EQ(Centred(), EMiniGame::MATCH_OUTLINE) << "under the threshold";
    // The one event is from the menu's creation; gliding back to the same panel raises no other.
    EXPECT_EQ(changes->count(), 1);
    Drag(-quarter * 1.2f);
    Settle();
    EXPECT_EQ(Centred(), EMiniGame::MEMORY_GAME) << "dragged left: the next entry comes in";
    EXPECT_EQ(Overlay()->miniGame(), EMiniGame::MEMORY_GAME);
    // The second drag starts without waiting for the first to settle, and both must count: from
    // index 1 to 0, then round to 15.
    Drag(quarter * 1.2f);
    Drag(quarter * 1.2f);
    Settle();
    EXPECT_EQ(Centred(), EMiniGame::VIDEO) << "dragged right twice: wraps round to the last";
    // The centred panel settles on x = 0 at full scale.
    engine::Transform& centre = Carousel()->GetCenteredPanel()->GetTransform();
    EXPECT_NEAR(centre.Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(centre.LocalScale().x, 1.0f, 0.01f);
    EXPECT_EQ(clicks->count(), 0) << "no drag is a tap";
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

TEST_F(MainMenuTest, ACancelledTouchAndAWanderingFingerAreNoTaps) {
    Start();
    OpenMainMenu();
    // With the game marked as missing, a touch wrongly taken for a tap would open the gate, which
    // is checked below.
    MarkDownloaded("MatchOutline", false);
    Drag(0.0f, 1, TouchPhase::Canceled);
    // 60 pixels is short of the 80 that shift a slot, so these drags must neither move the
    // carousel nor count as taps.
    Drag(60.0f, 3);
    Drag(-60.0f, 3);
    Settle();
    EXPECT_EQ(clicks->count(), 0);
    EXPECT_EQ(ParentsGateMenu::GetInstance(), nullptr);
    Tap();
    harness->Step(2);
    EXPECT_EQ(clicks->count(), 1) << "and a plain tap still is one";
}

TEST_F(MainMenuTest, ATapOnAMissingGameOnlineOpensTheGateAndStopsTheCarousel) {
    Start("wifi");
    OpenMainMenu();
    MarkDownloaded("MatchOutline", false);
    EXPECT_EQ(Overlay()->status(), Status::UNLOCKED);
    Tap();
    harness->Step(2);
    ASSERT_EQ(clicks->count(), 1);
    ASSERT_NE(ParentsGateMenu::GetInstance(), nullptr);
    EXPECT_EQ(dragModes->count(), 0) << "the gate raises no drag-mode event";
    EXPECT_FALSE(Overlay()->isClicked());
    // The carousel takes up the open menu in a later frame, so dragging is checked only after
    // these steps.
    harness->Step(2);
    EXPECT_FALSE(Carousel()->enableDrag()) << "a menu is open";
    Drag(-200.0f);
    EXPECT_EQ(Centred(), EMiniGame::MATCH_OUTLINE);
}

TEST_F(MainMenuTest, AGameWithoutAnEntryInTheLabelTableCountsAsNotDownloaded) {
    Start("wifi");
    OpenMainMenu();
    // The content check never ran, so the table is empty.
    EXPECT_EQ(Overlay()->status(), Status::UNLOCKED);
    Tap();
    harness->Step(2);
    EXPECT_NE(ParentsGateMenu::GetInstance(), nullptr);
}

TEST_F(MainMenuTest, OfflineAGameWithoutItsPackIsLockedAndATapDoesNothing) {
    // With no network the missing pack cannot be fetched, so the overlay says LOCKED where the
    // online tests see UNLOCKED.
    Start("none");
    OpenMainMenu();
    EXPECT_EQ(Overlay()->status(), Status::LOCKED);
    Tap();
    harness->Step(4);
    EXPECT_EQ(ParentsGateMenu::GetInstance(), nullptr);
    EXPECT_EQ(SceneTransitionLoadingPanel::GetInstance(), nullptr);
}

TEST_F(MainMenuTest, ATapOnADownloadedGameWithoutItsSceneGoesThroughThePanelAndComesBack) {
    Start("wifi");
    OpenMainMenu();
    Drag(-200.0f); // MEMORY_GAME, carousel index 1
    Settle();
    ASSERT_EQ(Centred(), EMiniGame::MEMORY_GAME);
    MarkDownloaded("Memory", true);
    Drag(-1.0f, 1); // the overlay reads the table again on the next change
    // The overlay took its status before the table was changed, so it is set up again to pick up
    // the new entry.
    Overlay()->Init(EMiniGame::MEMORY_GAME);
    ASSERT_EQ(Overlay()->status(), Status::UNLOCKED_DOWNLOADED);
    // A local listener is enough here: it is made after the harness and ends with the test body,
    // before TearDown.
    Heard<EventSceneTransition_Closed> closed;
    Tap();
    harness->Step(2);
    ASSERT_EQ(clicks->count(), 1);
    EXPECT_NE(SceneTransitionLoadingPanel::GetInstance(), nullptr);
    // Stored as the place in the carousel order, counted from 0, and not as the enum value.
    EXPECT_EQ(SaveData_v01::GetInstance().lastPlayedMiniGameIndex(), 1);
    EXPECT_TRUE(SaveData_v01::GetInstance().GetContainClickedMiniGame(EMiniGame::MEMORY_GAME));
    EXPECT_TRUE(ModuleAnalyticsHandler::GetInstance().isInMiniGame());
    EXPECT_EQ(ModuleAnalyticsHandler::GetInstance().currentPlayingMiniGame(),
              EMiniGame::MEMORY_GAME);
    // Entering a game switches dragging off through an event, unlike the gate, which raises none.
    ASSERT_EQ(dragModes->count(), 1);
    EXPECT_FALSE(dragModes->events[0].enableDrag);
    // No transfer is involved, so plain frames are enough, up to 600 of them.
    ASSERT_TRUE(harness->StepUntil(
        [] { return SceneTransitionLoadingPanel::GetInstance() == nullptr; }, 600));
    // The pack holds no scene: the load fails and the panel closes over the main menu.
    EXPECT_EQ(ActiveSceneName(), "Scene_MainMenu");
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "could not be loaded"));
    harness->Step(2);
    EXPECT_TRUE(Carousel()->enableDrag());
    EXPECT_FALSE(Overlay()->isClicked()) << "the next tap counts";
    Drag(-200.0f);
    Settle();
    EXPECT_EQ(Centred(), EMiniGame::PUZZLE) << "the carousel moves again";
}

TEST_F(MainMenuTest, TheShiftArrowsMoveOneSlotAndTheirTouchIsNoPanelTap) {
    Start();
    OpenMainMenu();
    // Marked as missing so that a touch on the arrow that also reached the panel would not start a
    // scene change.
    MarkDownloaded("MatchOutline", false);
    engine::GameObject* left = nullptr;
    for (auto* button : engine::FindObjectsOfType<engine::Button>()) {
        if (button->GetGameObject().Name() == "ShiftLeft") {
            left = &button->GetGameObject();
        }
    }
    ASSERT_NE(left, nullptr);
    TapOn(*harness, *left);
    Settle();
    // Index 0 was centred, so its left neighbour is the last of the 16, index 15.
    EXPECT_EQ(Centred(), EMiniGame::VIDEO) << "the panel left of the centre comes in";
    EXPECT_EQ(clicks->count(), 0);
}

// A catalogue without a carousel order: no panels, nothing to centre, nothing crashes.
TEST_F(MainMenuTest, WithNoPanelsTouchesAndShiftsDoNothing) {
    // The catalogue is read from the build's folder, but the emptied one is written over the copy
    // in the temporary folder, so other tests keep the real one. This has to happen before Start,
    // so the app finds the changed file.
    std::string catalogue = ReadFile(BuildDataFolder() / "assets/SO_MiniGameData.json");
    auto doc = nlohmann::json::parse(catalogue);
    doc["fields"]["m_carouselOrder"] = nlohmann::json::array();
    WriteFile(resources.Path() / "assets/SO_MiniGameData.json", doc.dump());
    Start();
    OpenMainMenu();
    EXPECT_EQ(Carousel()->panelCount(), 0);
    EXPECT_EQ(Carousel()->GetCenteredPanel(), nullptr);
    Tap();
    Drag(-200.0f);
    // Called directly, so the shift itself meets an empty carousel without relying on an arrow's
    // touch.
    Carousel()->ShiftPanels(true);
    Settle();
    EXPECT_EQ(clicks->count(), 0);
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

} // namespace
} // namespace Pemlo::test
