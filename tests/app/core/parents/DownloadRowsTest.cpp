/*
 * Follows the parents' area download rows from the list a tab builds, through a press on a row's
 * button, to what ends up in the save data. A test publishes packs with a chosen server behaviour,
 * starts the app, opens the games or videos tab and taps a row, then steps frames while the row,
 * ContentHandler and SaveData_v01 catch up with each other. A press on a game row locks the whole
 * area until the work is over, while video rows leave it usable.
 */
#include "app/core/content/ContentHandler.h"
#include "app/core/panels/DownloadNoWiFiPanel.h"
#include "app/core/panels/NoInternetLoadingPanel.h"
#include "app/core/panels/PanelEvents.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/video/SO_VideoPlaylist.h"
#include "framework/events/EventManager.h"
#include "framework/utils/ConversionUtil.h"
#include "tests/app/core/parents/ParentsAreaTestKit.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Pemlo::test {
namespace {

using Face = ADownloader::EFace;
using ::testing::ElementsAreArray;

class DownloadRowsTest : public ParentsAreaFixture {
protected:
    // Reads the rows from the tab on each call and keeps their order, so a comparison with its
    // result checks the order as well as the content.
    static std::vector<EMiniGame> Shown() {
        std::vector<EMiniGame> games;
        for (MiniGameDownloader* row : GamesTab()->Rows()) {
            games.push_back(row->miniGameType());
        }
        return games;
    }
    // A row that the content system has answered for can be pressed.
    bool Ready(ADownloader& row) {
        return StepUntil([&] { return row.downloadButton()->IsInteractable(); }, 600);
    }
    static bool AreaInteractable() {
        return ParentsMenu::GetInstance()->panelInteractivity->Interactable();
    }
    // Checks each row's own canvas group, separately from the panel-wide one that AreaInteractable
    // reads. With no rows it returns true, so it only says something once the tab is filled.
    static bool RowsInteractable() {
        bool all = true;
        for (MiniGameDownloader* row : GamesTab()->Rows()) {
            all = all && row->GetGameObject().GetComponent<engine::CanvasGroup>()->Interactable();
        }
        return all;
    }
    // Returns null when no row carries the label, so callers check the result before using it.
    static VideoDownloader* VideoRow(const std::string& label) {
        for (VideoDownloader* row : VideosTab()->Rows()) {
            if (row->label().labelString == label) {
                return row;
            }
        }
        return nullptr;
    }
    static std::optional<std::int64_t> BytesLeft(const std::string& label) {
        auto size = engine::ContentSystem::GetDownloadSize(label);
        std::optional<std::int64_t> bytes;
        size.OnCompleted([&](const auto& done) {
            if (done.Succeeded()) {
                bytes = done.Result();
            }
        });
        return bytes;
    }
};

// Sequence first, then the master list, then the rest of the catalogue; the video entry, the
// empty id and games no longer offered never get a row.
const std::vector<EMiniGame> kSequence = {EMiniGame::MATCH_OUTLINE, EMiniGame::MEMORY_GAME,
                                          EMiniGame::PUZZLE, EMiniGame::COLORING,
                                          EMiniGame::ANIMAL_SOUND};
// OCEAN_CLEANUP is left out here because the first test makes it unavailable. The offline test
// adds it at the end, for 5 + 9 + 1 = 15 rows.
const std::vector<EMiniGame> kOthers = {
    EMiniGame::ANIMAL_MAZE,     EMiniGame::PLANTING,       EMiniGame::CLEAN_UP,
    EMiniGame::SPOT_DIFFERENCE, EMiniGame::ANIMAL_MATCHUP, EMiniGame::DRESS_UP,
    EMiniGame::BALANCE_BRIDGE,  EMiniGame::ANIMAL_CLINIC,  EMiniGame::ANIMAL_DIARY};

// The first list is taken by value and extended, so the shared constants stay unchanged.
std::vector<EMiniGame> Concat(std::vector<EMiniGame> a, const std::vector<EMiniGame>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(DownloadRowsTest, GameRowsListTheSequenceFirstAndNeverTheVideoEntryOrUnofferedGames) {
    // Has to come before Start, so that the app already meets the game as unavailable when it
    // starts.
    MakeUnavailable(EMiniGame::OCEAN_CLEANUP);
    Start();
    harness->Step(5); // the master list's sizes arrive
    SaveData_v01& save = SaveData_v01::GetInstance();
    // The two entries are put into the master list by hand, and OCEAN_CLEANUP is asserted to be
    // there too. Their absence from the rows then shows that the tab filters them out, not that
    // the list lacked them.
    save.AddToMiniGameMasterlistDicionary(EMiniGame::VIDEO, 0);
    save.AddToMiniGameMasterlistDicionary(EMiniGame::NONE, 0);
    ASSERT_TRUE(save.MiniGameMasterlistContains(EMiniGame::OCEAN_CLEANUP));
    Open(EMenuTabToOpen::P_GAME);
    EXPECT_THAT(Shown(), ElementsAreArray(Concat(kSequence, kOthers)));
    for (MiniGameDownloader* row : GamesTab()->Rows()) {
        SCOPED_TRACE(MiniGameName(row->miniGameType()));
        EXPECT_EQ(row->sizeText(), Kavri::ConversionUtil::ToKB(
                                       save.GetMiniGameMasterListDictValue(row->miniGameType())));
        EXPECT_TRUE(Ready(*row));
        EXPECT_EQ(row->face(), Face::DOWNLOAD);
    }
    // Opened again, the tab builds the same rows once more.
    Tap(Part("Content/Panel/Tabs/TabHome"));
    Tap(Part("Content/Panel/Tabs/TabGames"));
    // Rows added to the old ones instead of replacing them would give 28 here, not 14.
    EXPECT_THAT(Shown(), ElementsAreArray(Concat(kSequence, kOthers)));
}

TEST_F(DownloadRowsTest, AFirstStartWithoutANetworkListsEveryGameLockedAndLaterOnesKeepTheirSize) {
    Start(StartOptions{"none", false});
    // With an empty master list the rows can't be taken from it, so this shows that the tab has
    // another source for the games.
    ASSERT_TRUE(SaveData_v01::GetInstance().GetMiniGameMasterlistDict().empty());
    Open(EMenuTabToOpen::P_GAME);
    auto all = Concat(Concat(kSequence, kOthers), {EMiniGame::OCEAN_CLEANUP});
    EXPECT_THAT(Shown(), ElementsAreArray(all)) << "no sizes yet, and still every game";
    for (MiniGameDownloader* row : GamesTab()->Rows()) {
        EXPECT_EQ(row->face(), Face::LOCKED);
        EXPECT_FALSE(row->downloadButton()->IsInteractable());
        EXPECT_EQ(row->sizeText(), "") << "no size is known yet";
    }
    // The menu is closed and allowed to settle before the app is started again within the same
    // test.
    ParentsMenu::Hide();
    Settle();

    Start(); // online once: the master list learns the sizes, and a later save point keeps them
    harness->Step(5);
    SaveData_v01::GetInstance().Save();
    const std::int64_t memory =
        SaveData_v01::GetInstance().GetMiniGameMasterListDictValue(EMiniGame::MEMORY_GAME);
    // Guards the size comparison further down: a value of zero would mean that no size had been
    // learned.
    ASSERT_GT(memory, 0);
    // This start is offline, so the size shown on the row has to come from the save written above.
    Start(StartOptions{"none", false});
    Open(EMenuTabToOpen::P_GAME);
    MiniGameDownloader* row = GameRow(EMiniGame::MEMORY_GAME);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->face(), Face::LOCKED);
    EXPECT_EQ(row->sizeText(), Kavri::ConversionUtil::ToKB(memory));
    // A press without a connection only shows the no-internet panel.
    row->downloadButton()->Press();
    // The row is locked and its button is not interactable, so the press has no effect and no
    // panel opens.
    harness->Step(2);
    EXPECT_EQ(NoInternetLoadingPanel::GetInstance(), nullptr) << "a locked row takes no press";
}

TEST_F(DownloadRowsTest, AGameDownloadShowsProgressLocksTheAreaAndRemovalTakesThePackAway) {
    // A slow server and a 1 MiB pack stretch the download over many frames, so that values between
    // empty and full can be observed.
    Publish("Memory", TestHttpServer::Behaviour::Slow, 1024 * 1024);
    Start();
    Open(EMenuTabToOpen::P_GAME);
    MiniGameDownloader* row = GameRow(EMiniGame::MEMORY_GAME);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Ready(*row));
    EXPECT_FALSE(row->progressShown());

    Tap(row->downloadButton()->GetGameObject());
    // The face turns to REMOVE at the press, long before the pack has arrived. It is therefore no
    // proof of a finished download, which is why the save data is checked separately below.
    EXPECT_EQ(row->face(), Face::REMOVE);
    EXPECT_FALSE(AreaInteractable()) << "the whole area waits after a press";
    EXPECT_FALSE(RowsInteractable());
    // The bar follows the download while it runs.
    std::vector<float> seen;
    // The condition also takes a sample of the bar each time it is evaluated, and the wait ends
    // when the handler no longer lists the download as active.
    ASSERT_TRUE(StepUntil([&] {
        if (row->progressShown()) {
            seen.push_back(row->progress());
        }
        return !ContentHandler::GetInstance().GetActiveDownload("Memory");
    }));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the bar never runs back";
    // At least one sample must lie strictly between 0 and 1: a bar that jumped from empty to full
    // would pass the sorting check but fail here.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.0f && p < 1.0f; }))
        << "shown " << seen.size() << " times, last " << (seen.empty() ? -1.0f : seen.back());
    harness->Step(3);
    EXPECT_FALSE(row->progressShown());
    EXPECT_EQ(row->face(), Face::REMOVE);
    // Load() is used instead of the live instance, so this looks at what was saved and not just at
    // what is in memory.
    EXPECT_TRUE(SaveData_v01::Load()->ContainsDownloadedMiniGameSetOffline(EMiniGame::MEMORY_GAME));
    // The area is released some time after the download ends, so this waits for it. The removal
    // tap below also needs the area to be usable again.
    ASSERT_TRUE(StepUntil([] { return AreaInteractable(); }));
    EXPECT_TRUE(RowsInteractable());
    EXPECT_TRUE(
        harness->Log().Contains(engine::LogLevel::Info, "Reactivate Close Button, Source: Memory"));

    Tap(row->downloadButton()->GetGameObject());
    EXPECT_EQ(row->face(), Face::DOWNLOAD);
    EXPECT_FALSE(SaveData_v01::Load()->ContainsDownloadedMiniGameSetOffline(EMiniGame::MEMORY_GAME))
        << "the removal is written at once";
    EXPECT_FALSE(ContentHandler::GetInstance().AssetLabelReferenceDict().at("Memory").isLoaded);
    ASSERT_TRUE(StepUntil([] { return AreaInteractable(); }));

    // Without a connection a press shows the notice and leaves the area as it was.
    settings.Set("network.reachability", "none");
    Tap(row->downloadButton()->GetGameObject());
    // Offline, the press must change nothing but the open panel: the face does not flip to REMOVE
    // as it does online, the area is not locked and no download is started.
    EXPECT_NE(NoInternetLoadingPanel::GetInstance(), nullptr);
    EXPECT_TRUE(AreaInteractable());
    EXPECT_EQ(row->face(), Face::DOWNLOAD);
    EXPECT_EQ(ContentHandler::GetInstance().GetActiveDownload("Memory"), nullptr);
}

TEST_F(DownloadRowsTest, AFailedGameDownloadOffersTheDownloadAgain) {
    // With this server behaviour the transfer breaks off, so the first download ends in failure.
    Publish("Puzzle", TestHttpServer::Behaviour::StopMidBody, 256 * 1024);
    Start();
    Open(EMenuTabToOpen::P_GAME);
    MiniGameDownloader* row = GameRow(EMiniGame::PUZZLE);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(Ready(*row));
    Tap(row->downloadButton()->GetGameObject());
    EXPECT_EQ(row->face(), Face::REMOVE);
    ASSERT_TRUE(
        StepUntil([] { return !ContentHandler::GetInstance().GetActiveDownload("Puzzle"); }));
    // The face was already switched to REMOVE by the press, so a failure has to turn it back. This
    // is a separate wait because the handler can drop the download before the row has reacted.
    ASSERT_TRUE(StepUntil([&] { return row->face() == Face::DOWNLOAD; }))
        << "a failed download is not shown as a pack on the device";
    EXPECT_FALSE(row->isDownloaded());
    EXPECT_FALSE(row->progressShown());
    EXPECT_FALSE(
        SaveData_v01::GetInstance().ContainsDownloadedMiniGameSetOffline(EMiniGame::PUZZLE));
    // The next press downloads again instead of removing what is not there.
    server.SetBehaviour("/Puzzle.zip", TestHttpServer::Behaviour::Normal);
    // The first press locked the area, so the second tap has to wait until it is released.
    ASSERT_TRUE(StepUntil([] { return AreaInteractable(); }));
    Tap(row->downloadButton()->GetGameObject());
    ASSERT_TRUE(
        StepUntil([] { return !ContentHandler::GetInstance().GetActiveDownload("Puzzle"); }));
    // A few frames let the finished download reach the row and the save data before both are
    // checked.
    harness->Step(3);
    EXPECT_EQ(row->face(), Face::REMOVE);
    EXPECT_TRUE(
        SaveData_v01::GetInstance().ContainsDownloadedMiniGameSetOffline(EMiniGame::PUZZLE));
}

TEST_F(DownloadRowsTest, VideoRowsDownloadAndRemoveAndACancelledQuestionLeavesTheDownloadOffered) {
    Publish("video_african_lion", TestHttpServer::Behaviour::Slow, 256 * 1024);
    Start();
    Open(EMenuTabToOpen::P_VIDEO);
    auto playlist = SO_VideoPlaylist::GetInstance();
    std::size_t available = 0;
    for (const SVideo& video : playlist->GetVideos()) {
        // Only videos marked as available get a row, so the row count is compared with this sum
        // and not with the length of the playlist.
        available += video.available ? 1 : 0;
    }
    ASSERT_EQ(VideosTab()->Rows().size(), available);
    VideoDownloader* row = VideoRow("video_african_lion");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->sizeText(), Kavri::ConversionUtil::ToKB(row->video().sizeInBytes));
    EXPECT_EQ(row->face(), Face::DOWNLOAD);
    EVideoName lion = row->video().videoName;

    Tap(row->downloadButton()->GetGameObject());
    EXPECT_TRUE(AreaInteractable()) << "video rows never lock the area";
    EXPECT_EQ(row->face(), Face::REMOVE);
    // Seeing the bar first shows that a download really ran. The wait after it needs the bar gone,
    // the face on REMOVE and the video in the offline set, since the face has read REMOVE from the
    // moment of the press.
    ASSERT_TRUE(StepUntil([&] { return row->progressShown(); }));
    ASSERT_TRUE(StepUntil([&] {
        return !row->progressShown() && row->face() == Face::REMOVE &&
               SaveData_v01::GetInstance().ContainsDownloadedVideoSetOffline(lion);
    }));
    EXPECT_TRUE(playlist->GetRuntimeVideoRef(lion).isDownloaded);

    Tap(row->downloadButton()->GetGameObject());
    EXPECT_EQ(row->face(), Face::DOWNLOAD);
    // The face changes with the tap, but the offline set follows only after more frames. For games
    // the saved removal is checked right after the tap, so the two kinds of row can't share that
    // expectation.
    ASSERT_TRUE(StepUntil([&] {
        return !SaveData_v01::GetInstance().ContainsDownloadedVideoSetOffline(lion);
    })) << "out of the offline set after the size check";

    // On carrier data with Wi-Fi-only downloads the row's download asks first; a no leaves the
    // video to download.
    settings.Set("network.reachability", "mobile");
    Tap(row->downloadButton()->GetGameObject());
    ASSERT_TRUE(StepUntil([] { return DownloadNoWiFiPanel::GetInstance() != nullptr; }));
    // The event with false stands for the answer "no" and is sent directly, without pressing a
    // button on the panel.
    Kavri::EventManager::AddEvent(Event_DownloadNoWifiIndicator(false));
    // After the refusal the row must offer the download again and not count as downloaded, and the
    // video must stay out of the offline set.
    ASSERT_TRUE(StepUntil([&] { return row->face() == Face::DOWNLOAD && !row->isDownloaded(); }));
    EXPECT_FALSE(SaveData_v01::GetInstance().ContainsDownloadedVideoSetOffline(lion));
}

} // namespace
} // namespace Pemlo::test
