/*
 * Takes one video from not downloaded to playing by way of taps, checking the state reached before
 * the next tap. The thumbnail on the child's page and the row on the parents' tab are looked up
 * separately by the same video name, so the test shows that a download begun in one place reaches
 * the other. Waits step the app until a condition holds, because menus, transfer and player need
 * frames to get there.
 */
#include "app/core/gate/ParentsGateMenu.h"
#include "app/core/parents/ParentsMenu.h"
#include "app/core/parents/TabVideos.h"
#include "app/core/parents/VideoDownloader.h"
#include "framework/menus/SO_Menu.h"
#include "tests/app/core/video/VideoLibraryTestKit.h"

#include <string>

namespace Pemlo::test {
namespace {

// A child finds a video that is not on the device yet; a parent passes the gate, downloads it on
// the parents' videos tab over a loopback server, closes the area, and the child plays it.
class VideoRoadTest : public VideoLibraryFixture {
protected:
    // Waits pair this with a check on the menu's instance, so a tap comes only after the menu
    // exists and its transition has ended.
    static bool MenusStill() {
        return !Kavri::SO_Menu::GetInstance()->isMenuTransitionInProgress();
    }
    static engine::GameObject& InArea(const std::string& path) {
        engine::Transform* found = ParentsMenu::GetInstance()->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }
};

TEST_F(VideoRoadTest, AParentDownloadsTheVideoTheChildAskedForAndTheChildWatchesIt) {
    WritePlaylist(3);
    Serve("video_tasmanian_devil");
    // Serving slowly leaves frames in which the thumbnail can be seen as DOWNLOADING.
    Serve("video_african_lion", engine::testkit::TestHttpServer::Behaviour::Slow);
    Serve("video_red_bellied_piranha");
    Start();
    OpenPage();
    harness->StepSeconds(1.0);
    ButtonVideoThumbnail* lion = Thumbnail(EVideoName::VIDEO_PQT_AFRICAN_LION);
    ASSERT_NE(lion, nullptr);
    ASSERT_EQ(lion->videoIconStatus(), EVideoIconStatus::DOWNLOAD);

    TapOn(*harness, lion->GetGameObject());
    ASSERT_TRUE(harness->StepUntil([] { return ParentsGateMenu::GetInstance() && MenusStill(); }));
    // Types a year thirty before the gate's own current year, one key per digit: for 2025 the keys
    // are 1, 9, 9 and 5.
    for (char digit : std::to_string(ParentsGateMenu::CurrentYear() - 30)) {
        TapOn(*harness, ParentsGateMenu::GetInstance()
                            ->GetTransform()
                            .Find(std::string("Content/Panel/Pad/Key") + digit)
                            ->GetGameObject());
    }
    ASSERT_TRUE(harness->StepUntil([] { return ParentsMenu::GetInstance() && MenusStill(); }));
    engine::Transform* tab = ParentsMenu::GetInstance()->currentTab();
    ASSERT_NE(tab, nullptr);
    auto* videos = tab->GetGameObject().GetComponent<TabVideos>();
    ASSERT_NE(videos, nullptr) << "the gate opens the parents' area on its videos tab";

    VideoDownloader* row = nullptr;
    for (VideoDownloader* candidate : videos->Rows()) {
        row = candidate->video().videoName == EVideoName::VIDEO_PQT_AFRICAN_LION ? candidate : row;
    }
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(StepUntil([&] { return row->downloadButton()->IsInteractable(); }));
    TapOn(*harness, row->downloadButton()->GetGameObject());
    // DOWNLOADING is over by the time the wait ends on PLAY, so the condition notes it on the way
    // and followed stays true once set.
    bool followed = false;
    ASSERT_TRUE(StepUntil([&] {
        followed = followed || lion->videoIconStatus() == EVideoIconStatus::DOWNLOADING;
        return lion->videoIconStatus() == EVideoIconStatus::PLAY;
    }));
    EXPECT_TRUE(followed) << "the thumbnail under the parents' area follows the download";

    ASSERT_TRUE(
        StepUntil([] { return ParentsMenu::GetInstance()->panelInteractivity->Interactable(); }));
    TapOn(*harness, InArea("Content/Panel/Close"));
    ASSERT_TRUE(harness->StepUntil([] { return !ParentsMenu::GetInstance() && MenusStill(); }));
    // Closing the area must not start the video; that takes the child's own tap.
    EXPECT_FALSE(VideoPageHandler::GetInstance()->videoPlaying());

    TapOn(*harness, lion->GetGameObject());
    ASSERT_TRUE(StepUntil([] { return Player() != nullptr; }))
        << harness->Log().Text(engine::LogLevel::Error);
    harness->Step();
    EXPECT_TRUE(Player()->IsPlaying());
    EXPECT_EQ(Player()->videoPlayer()->Clip()->FrameCount(), 60);
    EXPECT_EQ(PageErrors(), "");
}

} // namespace
} // namespace Pemlo::test
