/*
 * Opens the app's notice and loading panels in a headless run and checks their fades, canvas
 * order, buttons and the events they raise. The fixture sets the device's network state and a
 * remote configuration read from a local file, starts the harness and then attaches recorders for
 * events and scene loads. A test shows a panel, presses its buttons, steps time forward and looks
 * at the recorders, the active scene and whether the panel's instance is gone. One table-driven
 * test covers the fade shared by eight panels; the others cover what is special to one panel.
 */
#include "app/core/panels/AppUpdateNoticePanel.h"
#include "app/core/panels/DownloadNoWiFiPanel.h"
#include "app/core/panels/DownloadServerIssueLoadingPanel.h"
#include "app/core/panels/FadeLoadingPanel.h"
#include "app/core/panels/GeneralNoticeLoadingPanel.h"
#include "app/core/panels/InternetConnectedLoadingPanel.h"
#include "app/core/panels/NoInternetLoadingPanel.h"
#include "app/core/panels/OverlayLoadingPanel.h"
#include "app/core/panels/PanelEvents.h"
#include "app/core/panels/ProgressLoadingPanel.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/core/services/RemoteConfigHandler.h"
#include "engine/core/Transform.h"
#include "engine/services/Links.h"
#include "engine/services/ServicesTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/demo/DemoMenu.h"
#include "framework/menus/SO_Menu.h"
#include "framework/panels/SO_LoadingPanels.h"
#include "tests/app/core/AppTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace Pemlo::test {
namespace {

// The app's own panel templates and list, over small scenes; the device on Wi-Fi.
class PanelTest : public ::testing::Test {
protected:
    // Settings and the remote document are in place before the harness starts, so the app never
    // runs without them. The recorders come after it, and each test begins with fresh ones.
    void SetUp() override {
        settings.Set("network.reachability", "wifi");
        settings.Set("remoteconfig.address", "file://" + remote.Path().string() + "/config.json");
        remote.Write("config.json", R"({ "versionStore": "1.0.0", "forceUpdate": false })");
        harness = std::make_unique<engine::testing::Harness>(SmallHarness(resources, "Scene_Game"));
        notices.emplace();
        rechecks.emplace();
        wifiAnswers.emplace();
        loads.emplace();
    }
    // Goes backwards through SetUp, so every recorder is gone before the harness it listens in.
    void TearDown() override {
        loads.reset();
        wifiAnswers.reset();
        rechecks.reset();
        notices.reset();
        harness.reset();
    }

    void ExpectNoErrors() {
        EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
    }
    // Presses the button at a path below the panel's object.
    static void Press(Kavri::ALoadingPanelBase* panel, const std::string& path) {
        // A failed ASSERT here leaves only Press, not the calling test, which goes on with its
        // next line.
        ASSERT_NE(panel, nullptr);
        engine::Transform* button = panel->GetTransform().Find(path);
        ASSERT_NE(button, nullptr) << path;
        // The press below goes straight to the component and not through a touch on the screen, so
        // visibility has to be checked here.
        ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy()) << path << " is hidden";
        button->GetGameObject().GetComponent<engine::Button>()->Press();
    }
    // A null panel and a path that does not exist also answer false, so a false result alone does
    // not tell hidden from absent.
    static bool IsShown(Kavri::ALoadingPanelBase* panel, const std::string& path) {
        engine::Transform* child = panel ? panel->GetTransform().Find(path) : nullptr;
        return child && child->GetGameObject().ActiveInHierarchy();
    }
    // Needs a live panel with the CanvasGroup on its own object; neither is checked.
    static float Alpha(Kavri::ALoadingPanelBase* panel) {
        return panel->GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha();
    }
    // Runs the remote-configuration step against the served document.
    bool FetchRemote(const std::string& document) {
        // Rewrites the file that the address set in SetUp points to, so a test can fetch different
        // documents one after the other.
        remote.Write("config.json", document);
        std::optional<bool> answer;
        RemoteConfigHandler::GetInstance().Init([&](bool canProceed) { answer = canProceed; });
        // The answer may come some frames later, so the harness steps until the callback has run,
        // 300 frames at most.
        EXPECT_TRUE(harness->StepUntil([&] { return answer.has_value(); }, 300));
        // No answer counts as false, on top of the failed expectation above.
        return answer.value_or(false);
    }

    AppResources resources{{{"Scene_Game", EmptyScene()},
                            {"Scene_MainMenu", EmptyScene()},
                            {"Scene_StartPage", EmptyScene()},
                            {"Scene_Base", EmptyScene()}}};
    engine::testing::TempFolder remote{"pemlo-remote"};
    engine::testkit::ScopedSettings settings;
    std::unique_ptr<engine::testing::Harness> harness;
    std::optional<Heard<Event_NoticeMenuClose>> notices;
    std::optional<Heard<EventInternet_RecheckConnection>> rechecks;
    std::optional<Heard<Event_DownloadNoWifiIndicator>> wifiAnswers;
    std::optional<SceneLoads> loads;
};

// One row of the table test. The calls are wrapped in functions because the panels share no static
// interface, and because default arguments of Show and Hide would be lost through a plain function
// pointer.
struct PanelCase {
    const char* name;
    std::function<void()> show;
    std::function<void()> hide;
    std::function<Kavri::ALoadingPanelBase*()> instance;
    // Its canvas order when it opens on an empty stack (the stack gives 2).
    int sortingOrder;
    // The Event_NoticeMenuClose its close raises, if any.
    std::optional<bool> noticeClose;
};

// Wraps a panel's GetInstance so that its pointer converts to the common base. It asks afresh on
// each call, and so gives null once the panel has closed.
template <typename P>
std::function<Kavri::ALoadingPanelBase*()> InstanceOf() {
    return [] { return P::GetInstance(); };
}

// The times bracket both fades: the fade-in is past half at 0.25 s and complete by 0.55 s, while
// the fade-out still runs at 0.3 s and is over by 0.6 s and one frame.
TEST_F(PanelTest, EveryPanelOpensTransparentAtItsOrderFadesInAndClosesAfterItsFadeOut) {
    const std::vector<PanelCase> cases = {
        {"overlay", [] { OverlayLoadingPanel::Show(); }, [] { OverlayLoadingPanel::Hide(); },
         InstanceOf<OverlayLoadingPanel>(), 500, std::nullopt},
        {"no internet", [] { NoInternetLoadingPanel::Show(); },
         [] { NoInternetLoadingPanel::Hide(); }, InstanceOf<NoInternetLoadingPanel>(), 3,
         std::nullopt},
        {"update notice", [] { AppUpdateNoticePanel::Show(); },
         [] { AppUpdateNoticePanel::Hide(); }, InstanceOf<AppUpdateNoticePanel>(), 1000, false},
        {"server issue", [] { DownloadServerIssueLoadingPanel::Show(); },
         [] { DownloadServerIssueLoadingPanel::Hide(); },
         InstanceOf<DownloadServerIssueLoadingPanel>(), 1000, false},
        {"general notice", [] { GeneralNoticeLoadingPanel::Show(); },
         [] { GeneralNoticeLoadingPanel::Hide(); }, InstanceOf<GeneralNoticeLoadingPanel>(), 1000,
         false},
        {"no Wi-Fi question", [] { DownloadNoWiFiPanel::Show(); },
         [] { DownloadNoWiFiPanel::Hide(); }, InstanceOf<DownloadNoWiFiPanel>(), 3, std::nullopt},
        {"progress", [] { ProgressLoadingPanel::Show(); }, [] { ProgressLoadingPanel::Hide(); },
         InstanceOf<ProgressLoadingPanel>(), 500, std::nullopt},
        {"fade", [] { FadeLoadingPanel::Show(); }, [] { FadeLoadingPanel::Hide(); },
         InstanceOf<FadeLoadingPanel>(), 50, std::nullopt},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what earlier rows raised, so the counts below belong to this panel alone.
        notices->events.clear();
        c.show();
        Kavri::ALoadingPanelBase* panel = c.instance();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->canvas()->SortingOrder(), c.sortingOrder);
        EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
        harness->StepSeconds(0.25);
        EXPECT_GT(Alpha(panel), 0.5f) << "eases out: more than half way at half time";
        EXPECT_LT(Alpha(panel), 1.0f);
        harness->StepSeconds(0.3);
        EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);

        c.hide();
        c.hide(); // asked again while it fades: still one close
        harness->StepSeconds(0.3);
        EXPECT_NE(c.instance(), nullptr) << "still fading out";
        harness->StepSeconds(0.3);
        harness->Step();
        EXPECT_EQ(c.instance(), nullptr);
        // Asks whether the row expects an event at all, not whether its value is true: the update
        // notice holds false here and still takes this branch, where the value is compared.
        if (c.noticeClose) {
            ASSERT_EQ(notices->count(), 1);
            EXPECT_EQ(notices->events[0].allowAccess, *c.noticeClose);
        } else {
            EXPECT_EQ(notices->count(), 0);
        }
        // Also a precondition for the next row, whose expected order assumes an empty stack.
        EXPECT_TRUE(Kavri::SO_LoadingPanels::GetInstance()->isPanelsEmpty());
    }
    ExpectNoErrors();
}

// No frame is stepped between showing a notice and reading its alpha, so 1 must be set by Show
// itself. The overlay differs: shown without fade it is still at 0 after 0.6 s, longer than a
// whole fade-in takes.
TEST_F(PanelTest, ANoticeShownWithoutFadeIsOpaqueAtOnceAndTheOverlayStaysClear) {
    AppUpdateNoticePanel::Show(false, false);
    EXPECT_FLOAT_EQ(Alpha(AppUpdateNoticePanel::GetInstance()), 1.0f);
    DownloadServerIssueLoadingPanel::Show(false);
    EXPECT_FLOAT_EQ(Alpha(DownloadServerIssueLoadingPanel::GetInstance()), 1.0f);
    OverlayLoadingPanel::Show(false);
    harness->StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Alpha(OverlayLoadingPanel::GetInstance()), 0.0f);
    // Fetched before the hide, so that the list can be asked about this very panel afterwards.
    OverlayLoadingPanel* overlay = OverlayLoadingPanel::GetInstance();
    OverlayLoadingPanel::Hide(false);
    EXPECT_FALSE(Kavri::SO_LoadingPanels::GetInstance()->ContainsLoadingPanel(overlay))
        << "closed at once";
}

// Version 9.0.0 stops the start-up in both rounds, forced or not, as FetchRemote returns false
// each time. What differs is the way out: only the unforced notice shows Card/Later, and leaving
// by it grants access.
TEST_F(PanelTest, TheUpdateNoticeCanBeLeftOnlyWhenTheUpdateIsNotForced) {
    EXPECT_FALSE(FetchRemote(R"({ "versionStore": "9.0.0", "forceUpdate": true })"));
    AppUpdateNoticePanel::Show();
    AppUpdateNoticePanel* notice = AppUpdateNoticePanel::GetInstance();
    EXPECT_TRUE(IsShown(notice, "Card/Store"));
    EXPECT_FALSE(IsShown(notice, "Card/Later")) << "a forced update has only the store button";
    std::string opened;
    // Catches the address instead of opening it, and reports success to the caller.
    engine::Links::SetOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    Press(notice, "Card/Store");
    EXPECT_EQ(opened, AppUpdateNoticePanel::kDefaultStoreUrl);
    // Calls the handler directly, since Press would fail on the hidden button.
    notice->OnDontUpdatePressed(); // a stray bound call changes nothing either
    harness->StepSeconds(1.0);
    EXPECT_NE(AppUpdateNoticePanel::GetInstance(), nullptr);
    EXPECT_EQ(notices->count(), 0);
    AppUpdateNoticePanel::Hide();
    harness->StepSeconds(0.6);

    EXPECT_FALSE(FetchRemote(R"({ "versionStore": "9.0.0", "forceUpdate": false })"));
    // The Hide above closes the notice with an event of its own, so counting starts again before
    // the second notice.
    notices->events.clear();
    AppUpdateNoticePanel::Show();
    Press(AppUpdateNoticePanel::GetInstance(), "Card/Later");
    harness->StepSeconds(0.6);
    harness->Step();
    EXPECT_EQ(AppUpdateNoticePanel::GetInstance(), nullptr);
    ASSERT_EQ(notices->count(), 1);
    // Leaving by the button gives true, whereas a plain Hide of the same panel gives false in the
    // table test.
    EXPECT_TRUE(notices->events[0].allowAccess);
    // The opener holds a reference to the local `opened`, so it must be replaced before the test
    // returns.
    engine::Links::SetOpener({});
}

// The answer is locked after the first press but free again on the next show. Three presses over
// two shows therefore give two events: true from Ok, then false from Cancel.
TEST_F(PanelTest, TheNoWiFiQuestionAnswersOncePerShow) {
    DownloadNoWiFiPanel::Show();
    Press(DownloadNoWiFiPanel::GetInstance(), "Card/Ok");
    DownloadNoWiFiPanel::GetInstance()->OnOkPressed(); // a second press while it fades out
    harness->StepSeconds(0.6);
    // This extra frame lets the closed panel disappear, so the second Show starts with a new one.
    harness->Step();
    EXPECT_EQ(DownloadNoWiFiPanel::GetInstance(), nullptr);
    DownloadNoWiFiPanel::Show();
    Press(DownloadNoWiFiPanel::GetInstance(), "Card/Cancel");
    harness->StepSeconds(0.6);
    ASSERT_EQ(wifiAnswers->count(), 2);
    EXPECT_TRUE(wifiAnswers->events[0].continueDL);
    EXPECT_FALSE(wifiAnswers->events[1].continueDL);
    ExpectNoErrors();
}

TEST_F(PanelTest, RetryWithoutAConnectionReturnsTheNoInternetPanelToIdle) {
    // Overrides the Wi-Fi setting from SetUp before the panel opens.
    settings.Set("network.reachability", "none");
    NoInternetLoadingPanel::Show();
    NoInternetLoadingPanel* panel = NoInternetLoadingPanel::GetInstance();
    EXPECT_FALSE(IsShown(panel, "Card/Busy"));
    Press(panel, "Card/Retry");
    ASSERT_EQ(rechecks->count(), 1);
    EXPECT_TRUE(rechecks->events[0].retryConnection);
    // No frame has passed since the press, so the failed check must have switched the busy sign
    // off again within that call.
    EXPECT_FALSE(IsShown(panel, "Card/Busy"));
    // Turns the busy state on by hand to show its two effects: the sign appears and Retry can no
    // longer be pressed.
    panel->ShowLoadingGO(true);
    EXPECT_TRUE(IsShown(panel, "Card/Busy"));
    EXPECT_FALSE(panel->GetTransform()
                     .Find("Card/Retry")
                     ->GetGameObject()
                     .GetComponent<engine::Button>()
                     ->Interactable());
    // Leaves time for a redirect, which must not happen without a connection.
    harness->StepSeconds(3.0);
    EXPECT_EQ(ActiveSceneName(), "Scene_Game");
    EXPECT_NE(NoInternetLoadingPanel::GetInstance(), nullptr);
}

// The redirect is put off while a menu is open, and not dropped: the scene stays for a second
// under the menu and changes once it is hidden. Two retries still load the base scene only once.
TEST_F(PanelTest, ASuccessfulRetryOutsideTheBaseSceneReloadsItOnceNoMenuIsOpen) {
    Kavri::DemoMenu::Show();
    NoInternetLoadingPanel::Show();
    Press(NoInternetLoadingPanel::GetInstance(), "Card/Retry");
    NoInternetLoadingPanel::GetInstance()->OnRetryPressed(); // pressed twice: one redirect
    harness->StepSeconds(1.0);
    EXPECT_EQ(ActiveSceneName(), "Scene_Game") << "never under an open menu";
    Kavri::DemoMenu::Hide();
    ASSERT_TRUE(harness->StepUntil([] { return ActiveSceneName() == "Scene_Base"; }, 120));
    harness->StepSeconds(1.0);
    EXPECT_EQ(NoInternetLoadingPanel::GetInstance(), nullptr);
    EXPECT_EQ(loads->Count("Scene_Base"), 1);
    // Only a lower bound, because the number of events for the two retries is not fixed here.
    ASSERT_GE(rechecks->count(), 1);
    EXPECT_TRUE(rechecks->events[0].retryConnection);
}

// In the base scene there is nothing to reload, so both buttons just close the panel and end with
// a recheck event whose retryConnection is false.
TEST_F(PanelTest, InTheBaseSceneRetryAndCancelLetTheStartUpGoOn) {
    ASSERT_TRUE(harness->LoadScene("Scene_Base"));
    for (const char* button : {"Card/Retry", "Card/Cancel"}) {
        SCOPED_TRACE(button);
        rechecks->events.clear();
        NoInternetLoadingPanel::Show();
        Press(NoInternetLoadingPanel::GetInstance(), button);
        harness->StepSeconds(0.6);
        harness->Step();
        EXPECT_EQ(NoInternetLoadingPanel::GetInstance(), nullptr);
        ASSERT_FALSE(rechecks->events.empty());
        // Looks at the last event only, so a button may raise others before it.
        EXPECT_FALSE(rechecks->events.back().retryConnection);
        EXPECT_EQ(ActiveSceneName(), "Scene_Base");
    }
}

// The menu opens at 1.9 s, just before the redirect is due. At 2.9 s the old scene is still
// active, and hiding the menu lets the waiting redirect through.
TEST_F(PanelTest, TheConnectedPanelReloadsTheBaseSceneAfterTwoSecondsAndNeverUnderAMenu) {
    ASSERT_TRUE(harness->LoadScene("Scene_MainMenu"));
    InternetConnectedLoadingPanel::Show();
    InternetConnectedLoadingPanel::Show(); // brought to the front: still one redirect
    harness->StepSeconds(1.9);
    EXPECT_EQ(ActiveSceneName(), "Scene_MainMenu");
    Kavri::DemoMenu::Show();
    harness->StepSeconds(1.0);
    EXPECT_EQ(ActiveSceneName(), "Scene_MainMenu");
    Kavri::DemoMenu::Hide();
    ASSERT_TRUE(harness->StepUntil([] { return ActiveSceneName() == "Scene_Base"; }, 120));
    harness->StepSeconds(1.0);
    EXPECT_EQ(InternetConnectedLoadingPanel::GetInstance(), nullptr);
    // The second Show must not start a redirect of its own.
    EXPECT_EQ(loads->Count("Scene_Base"), 1);
}

// The description replaces spinner and percentage and starts the timer. The panel is still there
// after 4.9 s and gone by 5.7 s, which leaves room for the fade-out after the timer.
TEST_F(PanelTest, TheProgressPanelShowsPercentAndItsDescriptionHidesItAfterItsTimer) {
    ProgressLoadingPanel::Show();
    ProgressLoadingPanel* panel = ProgressLoadingPanel::GetInstance();
    // Looks the text up on each call; the path must exist, as nothing here checks for null.
    auto text = [&](const char* path) {
        return panel->GetTransform().Find(path)->GetGameObject().GetComponent<engine::Text>();
    };
    panel->SetProgressText("42");
    EXPECT_EQ(text("Card/Progress")->GetText(), "42 %");
    EXPECT_TRUE(IsShown(panel, "Card/Spinner"));
    EXPECT_FALSE(IsShown(panel, "Card/Description"));
    panel->DisplayDescription(true, "All done");
    EXPECT_FALSE(IsShown(panel, "Card/Spinner"));
    EXPECT_FALSE(IsShown(panel, "Card/Progress"));
    EXPECT_EQ(text("Card/Description")->GetText(), "All done");
    harness->StepSeconds(4.9);
    EXPECT_NE(ProgressLoadingPanel::GetInstance(), nullptr);
    harness->StepSeconds(0.8);
    EXPECT_EQ(ProgressLoadingPanel::GetInstance(), nullptr);
    ExpectNoErrors();
}

// Init may be called again on an open panel: the first call hides the close button, the second
// brings it back so that it can be pressed. Closing this way denies access.
TEST_F(PanelTest, TheGeneralNoticeTakesItsTextsAndMayHideItsCloseButton) {
    GeneralNoticeLoadingPanel::Show();
    GeneralNoticeLoadingPanel* panel =
        GeneralNoticeLoadingPanel::GetInstance()->Init("Error", "Something went wrong", false);
    EXPECT_EQ(panel->GetTransform()
                  .Find("Card/Title")
                  ->GetGameObject()
                  .GetComponent<engine::Text>()
                  ->GetText(),
              "Error");
    EXPECT_FALSE(IsShown(panel, "Card/Close"));
    panel->Init("Error", "Again", true);
    Press(panel, "Card/Close");
    harness->StepSeconds(0.6);
    ASSERT_EQ(notices->count(), 1);
    EXPECT_FALSE(notices->events[0].allowAccess);
}

} // namespace
} // namespace Pemlo::test
