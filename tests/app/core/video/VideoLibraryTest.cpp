/*
 * Checks the video library from its plain calculations up to the whole page: splitting videos into
 * pages, time text, slider positions and page scale first, then thumbnails on a running page. The
 * page tests share one order of calls. The playlist is written and packs are served, Start brings
 * the harness up, downloads or saved marks are set, and OpenPage builds the thumbnails from that
 * state. Statuses are then followed over stepped frames while downloads end, fail or are missing.
 * The last test goes in from the main menu and back again.
 */
#include "app/core/carousel/CarouselMiniGameUI.h"
#include "app/core/content/ContentEvents.h"
#include "app/core/gate/ParentsGateMenu.h"
#include "app/core/language/Event_OnLanguageChanged.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/video/VideoContentResizer.h"
#include "app/core/video/VideoTimeText.h"
#include "engine/render/Screen.h"
#include "engine/services/localization/Localization.h"
#include "framework/events/EventManager.h"
#include "tests/app/core/carousel/MainMenuTestKit.h"
#include "tests/app/core/video/VideoLibraryTestKit.h"

#include <cmath>
#include <tuple>

namespace Pemlo::test {
namespace {

using Status = EVideoIconStatus;

// The second argument is the last index and not a count, so -1 stands for an empty list. Skipped
// videos take no place on a page: with six to a page, last index 7 and 2 skipped, the first page
// holds 0, 1, 3, 4, 5, 6 and the second holds 7. If everything is skipped there are no pages, not
// one empty page.
TEST(VideoPageSplitTest, PagesOfSixWithTheLastShortAndSkippedVideosLeavingNoGap) {
    struct Case {
        const char* what;
        int perPage;
        int last;
        std::vector<int> skipped;
        std::vector<std::vector<int>> pages;
    };
    const std::vector<Case> cases = {
        {"twelve", 6, 11, {}, {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}}},
        {"thirteen", 6, 12, {}, {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}, {12}}},
        {"fourteen, the last unavailable",
         6,
         13,
         {13},
         {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}, {12}}},
        {"a gap in the first page is filled", 6, 7, {2}, {{0, 1, 3, 4, 5, 6}, {7}}},
        {"empty list", 6, -1, {}, {}},
        {"nothing available", 6, 2, {0, 1, 2}, {}},
        {"no page size is one per page", 0, 1, {}, {{0}, {1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VideoScrollSnap::VideoPageSplit(c.perPage, c.last, c.skipped), c.pages) << c.what;
    }
}

TEST(VideoTimeTextTest, MinutesAndSecondsWithTwoDigitsEach) {
    // 95 s is one minute and 35 s. Minutes are not folded into hours, so 6000 s reads 100:00 and
    // grows past two digits, and a negative time shows as zero.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "00:00"},   {5, "00:05"},     {95, "01:35"}, {120, "02:00"},
        {125, "02:05"}, {6000, "100:00"}, {-3, "00:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(FormatMinutesSeconds(seconds), text) << seconds;
    }
}

TEST(VideoSliderMathsTest, SeeksClampIntoTheClipAndAClipWithoutFramesIsSafe) {
    EXPECT_EQ(VideoPlayerCanvas::FrameForSliderValue(0.0f, 60), 0);
    EXPECT_EQ(VideoPlayerCanvas::FrameForSliderValue(0.5f, 60), 30);
    // The full slider would give frame 60 of 60, one past the end, so it is held at 59. Values
    // outside 0 to 1 clamp the same way, and NaN gives the first frame.
    EXPECT_EQ(VideoPlayerCanvas::FrameForSliderValue(1.0f, 60), 59) << "the last frame";
    EXPECT_EQ(VideoPlayerCanvas::FrameForSliderValue(1.5f, 60), 59);
    EXPECT_EQ(VideoPlayerCanvas::FrameForSliderValue(-1.0f, 60), 0);
    EXPECT_EQ(VideoPlayerCanvas::FrameForSliderValue(std::nanf(""), 60), 0);
    EXPECT_EQ(VideoPlayerCanvas::FrameForSliderValue(1.0f, 0), 0) << "no frames";
    // The way back from a frame to the slider: 30 of 60 is 0.5, the value that led to frame 30
    // above. A frame of -1 and a clip with no frames both give 0.
    EXPECT_FLOAT_EQ(VideoPlayerCanvas::SliderValueForFrame(30, 60), 0.5f);
    EXPECT_FLOAT_EQ(VideoPlayerCanvas::SliderValueForFrame(-1, 60), 0.0f) << "before the first";
    EXPECT_FLOAT_EQ(VideoPlayerCanvas::SliderValueForFrame(5, 0), 0.0f) << "no frames";
}

TEST(VideoContentResizerTest, WiderScreensShrinkThePagesDownToNineTenths) {
    VideoContentResizer resizer;
    // The scale is 16:9 divided by the screen's own ratio, held between 0.9 and 1. For 2000 by
    // 1080 that is 1.778 / 1.852 = 0.96. For 2340 by 1080 it would be about 0.82, so the floor
    // applies, and 1440 by 1080 would give 1.33, so the ceiling does.
    const std::vector<std::tuple<float, float, float>> cases = {
        {1920, 1080, 1.0f},  // 16:9
        {2000, 1080, 0.96f}, // a little wider
        {2340, 1080, 0.9f},  // 19.5:9 stops at the floor
        {1440, 1080, 1.0f},  // 4:3 is never enlarged
        {0, 1080, 1.0f},     // no screen yet
    };
    for (const auto& [width, height, scale] : cases) {
        EXPECT_NEAR(resizer.ScaleFor(width, height), scale, 1e-4f) << width << "x" << height;
    }
}

class VideoLibraryTest : public VideoLibraryFixture {};

TEST_F(VideoLibraryTest, ThirteenAvailableVideosMakeTwoFullPagesAndOneWithOne) {
    // Fourteen entries without index 3 leave thirteen, which split into 6, 6 and 1.
    WritePlaylist(14, {3});
    Start();
    OpenPage();
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(Thumbnails(*pages[0]).size(), 6u);
    // The range names the first and last index on the page. With 3 left out the page holds 0, 1,
    // 2, 4, 5, 6, so it ends at 6 although it has six thumbnails.
    EXPECT_EQ(pages[0]->videoIndexRange(), std::make_pair(0, 6)) << "index 3 is not listed";
    EXPECT_EQ(Thumbnails(*pages[1]).size(), 6u);
    EXPECT_EQ(Thumbnails(*pages[2]).size(), 1u);
    EXPECT_EQ(PageErrors(), "");
}

TEST_F(VideoLibraryTest, APlaylistWithoutTheLanguageShowsNoPages) {
    WritePlaylist(0);
    Start();
    OpenPage();
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(PageErrors(), "");
}

TEST_F(VideoLibraryTest, OnlineTheStatusFollowsThePacksAndARunningDownloadShowsAtOnce) {
    // Three videos stand for three states: one pack is downloaded before the page opens, one is
    // served slowly so that its download is still running then, and one is served but not asked
    // for.
    WritePlaylist(3);
    Serve("video_tasmanian_devil");
    Serve("video_african_lion", engine::testkit::TestHttpServer::Behaviour::Slow);
    Serve("video_red_bellied_piranha");
    Start();
    Download("video_tasmanian_devil");
    // Started before the page exists, so the thumbnail must find the running download when it is
    // built and cannot rely on seeing it begin.
    ASSERT_NE(ContentHandler::GetInstance().DownloadDependenciesAsync(
                  AssetLabelReference{"video_african_lion"}, true),
              nullptr);
    OpenPage();
    auto* devil = Thumbnail(EVideoName::VIDEO_PQT_TASMANIAN_DEVIL);
    auto* lion = Thumbnail(EVideoName::VIDEO_PQT_AFRICAN_LION);
    auto* piranha = Thumbnail(EVideoName::VIDEO_PQT_RED_BELLIED_PIRANHA);
    ASSERT_TRUE(devil && lion && piranha);
    EXPECT_EQ(devil->videoIconStatus(), Status::PLAY);
    EXPECT_FALSE(devil->isPressLocked());
    EXPECT_EQ(lion->videoIconStatus(), Status::DOWNLOADING) << "its download runs";
    EXPECT_TRUE(lion->isPressLocked());
    EXPECT_EQ(piranha->videoIconStatus(), Status::DOWNLOAD);
    EXPECT_FALSE(piranha->isPressLocked());

    TapOn(*harness, lion->GetGameObject());
    EXPECT_EQ(ParentsGateMenu::GetInstance(), nullptr) << "a downloading video takes no press";
    // The lion's download finishes while the page is open: it becomes playable.
    ASSERT_TRUE(StepUntil([&] { return lion->videoIconStatus() == Status::PLAY; }));
    EXPECT_FALSE(lion->isDownloading());

    TapOn(*harness, piranha->GetGameObject());
    EXPECT_NE(ParentsGateMenu::GetInstance(), nullptr) << "a missing video asks for the gate";
    EXPECT_FALSE(VideoPageHandler::GetInstance()->videoPlaying());
    EXPECT_EQ(PageErrors(), "");
}

TEST_F(VideoLibraryTest, AFailedDownloadLeavesTheThumbnailReadyToAskAgain) {
    WritePlaylist(1);
    // The slow answer keeps the download open long enough for the server to be stopped in the
    // middle of it.
    Serve("video_tasmanian_devil", engine::testkit::TestHttpServer::Behaviour::Slow);
    Start();
    OpenPage();
    auto* devil = Thumbnail(EVideoName::VIDEO_PQT_TASMANIAN_DEVIL);
    ASSERT_NE(devil, nullptr);
    ASSERT_EQ(devil->videoIconStatus(), Status::DOWNLOAD);
    auto download = ContentHandler::GetInstance().DownloadDependenciesAsync(
        AssetLabelReference{"video_tasmanian_devil"}, true);
    harness->Step(2);
    ASSERT_EQ(devil->videoIconStatus(), Status::DOWNLOADING);
    server.Stop(); // the connection drops mid-way
    // A failed download may take a while to be given up, so up to 6000 frames are allowed. The two
    // steps after it let the thumbnail take in the result.
    ASSERT_TRUE(StepUntil(
        [&] { return !ContentHandler::GetInstance().GetActiveDownload("video_tasmanian_devil"); },
        6000));
    harness->Step(2);
    EXPECT_EQ(devil->videoIconStatus(), Status::DOWNLOAD) << "not shown as downloaded";
    EXPECT_FALSE(devil->isPressLocked());
    EXPECT_FALSE(devil->isDownloading());
}

TEST_F(VideoLibraryTest, OfflineADownloadedVideoPlaysAndTheOthersAreLockedAndDimmed) {
    WritePlaylist(2);
    Start("none");
    // No pack is served in this test, so the saved mark is what makes the video playable offline.
    // It is set before the page opens, because the thumbnails take their status from it.
    SaveData_v01::GetInstance().AddToDownloadedVideoSetOffline(
        EVideoName::VIDEO_PQT_TASMANIAN_DEVIL);
    OpenPage();
    auto* devil = Thumbnail(EVideoName::VIDEO_PQT_TASMANIAN_DEVIL);
    auto* lion = Thumbnail(EVideoName::VIDEO_PQT_AFRICAN_LION);
    ASSERT_TRUE(devil && lion);
    EXPECT_EQ(devil->videoIconStatus(), Status::PLAY);
    EXPECT_EQ(lion->videoIconStatus(), Status::LOCK);
    EXPECT_TRUE(lion->isPressLocked());
    EXPECT_LT(lion->GetGameObject().GetComponent<engine::Image>()->GetColor().a, 1.0f);
    TapOn(*harness, lion->GetGameObject());
    EXPECT_EQ(ParentsGateMenu::GetInstance(), nullptr);
    EXPECT_FALSE(VideoPageHandler::GetInstance()->videoPlaying());
}

TEST_F(VideoLibraryTest, ANewVideoCarriesItsBadgeUntilItWasSeen) {
    // The kiwi is in the new-content list; the Tasmanian devil is not.
    WritePlaylist(3, {}, [](nlohmann::json& videos) {
        videos[1]["videoName"] = "VIDEO_PQT_KIWI";
        videos[2]["videoName"] = "VIDEO_PQT_VAMPIRE_BAT";
    });
    Start("none");
    SaveData_v01& save = SaveData_v01::GetInstance();
    save.AddToDownloadedVideoSetOffline(EVideoName::VIDEO_PQT_TASMANIAN_DEVIL);
    save.AddToDownloadedVideoSetOffline(EVideoName::VIDEO_PQT_KIWI);
    OpenPage();
    EXPECT_FALSE(Thumbnail(EVideoName::VIDEO_PQT_TASMANIAN_DEVIL)->isNewShown()) << "not new";
    EXPECT_TRUE(Thumbnail(EVideoName::VIDEO_PQT_KIWI)->isNewShown());
    EXPECT_FALSE(Thumbnail(EVideoName::VIDEO_PQT_VAMPIRE_BAT)->isNewShown())
        << "new, but locked: nothing to see yet";
    save.SetClickedVideo(EVideoName::VIDEO_PQT_KIWI);
    // The page is opened again so that the thumbnails are built from the changed save, and the
    // pointers from the first opening are not used any more.
    OpenPage();
    EXPECT_FALSE(Thumbnail(EVideoName::VIDEO_PQT_KIWI)->isNewShown()) << "seen";
}

TEST_F(VideoLibraryTest, ALanguageChangeRebuildsThePagesInTheNewLanguage) {
    WritePlaylist(3);
    const auto real =
        nlohmann::json::parse(ReadFile(BuildDataFolder() / "assets/SO_VideoPlaylist.json"));
    auto doc = nlohmann::json::parse(ReadFile(resources.Path() / "assets/SO_VideoPlaylist.json"));
    nlohmann::json spanish;
    for (const auto& entry : real["fields"]["m_videoLanguages"]) {
        if (entry["language"] == "Spanish") {
            spanish = entry;
        }
    }
    // Stops here if the built playlist has no Spanish entry, since the lines below would otherwise
    // edit a null value.
    ASSERT_FALSE(spanish.is_null());
    // Two videos are kept against three in English, so the count alone tells the new pages from
    // the old ones.
    spanish["videos"].erase(spanish["videos"].begin() + 2, spanish["videos"].end());
    doc["fields"]["m_videoLanguages"].push_back(spanish);
    WriteFile(resources.Path() / "assets/SO_VideoPlaylist.json", doc.dump(1));
    Start();
    OpenPage();
    ASSERT_EQ(engine::FindObjectsOfType<ButtonVideoThumbnail>().size(), 3u);

    // The language is set before the event goes out, because the rebuild that the event starts
    // reads the current language.
    engine::Localization::SetCurrentLanguage("Spanish");
    Kavri::EventManager::AddEvent(Event_OnLanguageChanged{});
    harness->Step(3);
    const auto thumbnails = engine::FindObjectsOfType<ButtonVideoThumbnail>();
    ASSERT_EQ(thumbnails.size(), 2u) << "the old pages are gone";
    for (auto* thumbnail : thumbnails) {
        EXPECT_TRUE(VideoName(thumbnail->video().videoName).ends_with("_SPA"));
    }
    // A single scroll view must remain: a second one would mean that the old pages were left
    // beside the new ones.
    EXPECT_EQ(engine::FindObjectsOfType<VideoScrollSnap>().size(), 1u);
    // The language is held outside the fixture and reached through static calls, so it is put back
    // here.
    engine::Localization::SetCurrentLanguage("English");
    EXPECT_EQ(PageErrors(), "");
}

TEST_F(VideoLibraryTest, AClipThatFailsToLoadLeavesThePageUsable) {
    WritePlaylist(1, {}, [](nlohmann::json& videos) {
        // The pack itself downloads normally and lacks just this address, so the thumbnail shows
        // as playable and the failure comes when the clip is opened.
        videos[0]["videoAssetRef"]["address"] = "videos/not_in_the_pack.webm";
    });
    Serve("video_tasmanian_devil");
    Start();
    Download("video_tasmanian_devil");
    OpenPage();
    auto* devil = Thumbnail(EVideoName::VIDEO_PQT_TASMANIAN_DEVIL);
    ASSERT_NE(devil, nullptr);
    ASSERT_EQ(devil->videoIconStatus(), Status::PLAY);
    // The second attempt shows that the first failure left no lock behind: the thumbnail must
    // still take a tap and fail in the same way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        TapOn(*harness, devil->GetGameObject());
        harness->Step(5);
        EXPECT_EQ(Player(), nullptr) << attempt;
        EXPECT_FALSE(VideoPageHandler::GetInstance()->videoPlaying()) << "the page is not frozen";
        EXPECT_TRUE(devil->button()->Interactable());
        EXPECT_TRUE(VideoPageHandler::GetInstance()
                        ->currentVideoScrollSnapInstance()
                        ->content()
                        ->GetGameObject()
                        .ActiveSelf())
            << "the pages stay in view";
    }
    // The failure is expected to be logged as an error, so this test looks for the message where
    // others ask for an empty error list.
    EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Error, "could not be opened"));
}

TEST_F(VideoLibraryTest, TheMainMenusVideoPanelLeadsToTheLibrary) {
    WritePlaylist(6);
    Start();
    ASSERT_TRUE(harness->LoadScene("Scene_MainMenu"));
    harness->Step(2);
    const float quarter = static_cast<float>(engine::Screen::Width()) / 4.0f;
    // The drag is a little longer than a quarter of the screen, and after a second to settle the
    // video panel must be the centred one.
    DragOnCentre(*harness, quarter * 1.2f);
    harness->StepSeconds(1.0);
    ASSERT_EQ(Centred(), EMiniGame::VIDEO);
    // A drag over no distance acts as a press on the centred panel, which opens the library.
    DragOnCentre(*harness, 0.0f, 1);
    // The scene's name can change while the transition panel still covers it, so both conditions
    // are awaited before the page is examined or touched.
    ASSERT_TRUE(StepUntil([] {
        return ActiveSceneName() == "Scene_VideoPage" &&
               !SceneTransitionLoadingPanel::GetInstance();
    })) << harness->Log().Text(engine::LogLevel::Error);
    harness->Step(2);
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Thumbnails(*Pages()[0]).size(), 6u);

    // And the home button leads back.
    harness->StepSeconds(1.0);
    TapOn(*harness, *engine::FindGameObject("Home"));
    ASSERT_TRUE(StepUntil([] {
        return ActiveSceneName() == "Scene_MainMenu" && !SceneTransitionLoadingPanel::GetInstance();
    }));
    EXPECT_EQ(PageErrors(), "");
}

} // namespace
} // namespace Pemlo::test
