/*
 * Drives the video player as a user does, with injected taps and stepped time, over a page that
 * has one downloaded video and music already playing. The fixture builds that state; each player
 * test then opens the player from the thumbnail and checks the video, the controls, the page
 * underneath and the music channel. Fades and delays run on harness time, so the stepped seconds
 * are chosen to fall clearly before or after a change. The last test leaves the player out and
 * works the audio handler's fades directly.
 */
#include "app/core/save/SaveData_v01.h"
#include "engine/services/DeviceInfo.h"
#include "framework/audio/AudioHandler.h"
#include "framework/audio/SingleSourceChannel.h"
#include "tests/app/core/video/VideoLibraryTestKit.h"

namespace Pemlo::test {
namespace {

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioChannel;
using Kavri::AudioManager::EAudioClip;
using Kavri::AudioManager::SingleSourceChannel;

// Fetches the source anew at each call, so a check sees the one active at that moment; null when
// the music channel is missing or of another type.
engine::AudioSource* Music() {
    auto* channel =
        dynamic_cast<SingleSourceChannel*>(AudioHandler::GetInstance().Channel(EAudioChannel::BGM));
    return channel ? channel->activeSource() : nullptr;
}

// The player over the library's downloaded Tasmanian devil (a 4 s clip at 15 frames a second),
// with music on the music channel.
class VideoPlayerTest : public VideoLibraryFixture {
protected:
    // The clip table, playlist and packs have to be in place before Start, which publishes the
    // catalogue and launches the app. The devil is downloaded before the page opens, so its
    // thumbnail is ready to play. The lion is served slowly, so that a test can catch its download
    // still running.
    void SetUp() override {
        WriteMusicTable();
        WritePlaylist(2);
        Serve("video_tasmanian_devil");
        Serve("video_african_lion", engine::testkit::TestHttpServer::Behaviour::Slow);
        Start();
        Download("video_tasmanian_devil");
        OpenPage();
        AudioHandler::GetInstance().Play(EAudioClip::BGM_START_SCREEN);
        harness->Step();
        // Without music sounding here, the later checks that the player silences it would pass for
        // nothing.
        ASSERT_TRUE(Music() && Music()->IsPlaying());
        devil = Thumbnail(EVideoName::VIDEO_PQT_TASMANIAN_DEVIL);
        ASSERT_NE(devil, nullptr);
        ASSERT_EQ(devil->videoIconStatus(), EVideoIconStatus::PLAY);
    }
    void OpenPlayer() {
        TapOn(*harness, devil->GetGameObject());
        ASSERT_TRUE(StepUntil([] { return Player() != nullptr; }));
        harness->Step();
        ASSERT_TRUE(Player()->IsPlaying());
    }
    // Also false when the page has no scroll view at the moment.
    static bool BackgroundShown() {
        auto* snap = VideoPageHandler::GetInstance()->currentVideoScrollSnapInstance();
        return snap && snap->content()->GetGameObject().ActiveSelf();
    }
    // Compares the source's own volume with the channel's setting, so music in the middle of a
    // fade does not count.
    static bool MusicPlaysAtFullVolume() {
        return Music() && Music()->IsPlaying() &&
               std::abs(Music()->Volume() -
                        AudioHandler::GetInstance().GetChannelVolume(EAudioChannel::BGM)) < 1e-4f;
    }

    // Belongs to the scene. The player only hides the page, so the pointer still serves for a
    // second opening.
    ButtonVideoThumbnail* devil = nullptr;
};

TEST_F(VideoPlayerTest, AVideoPlaysToItsEndAndTheBackButtonReturnsToThePage) {
    SaveData_v01::GetInstance().SetVideoVolume(0.25f);
    OpenPlayer();
    EXPECT_FLOAT_EQ(Player()->videoPlayer()->DirectAudioVolume(), 0.25f) << "the saved volume";
    VideoPlayerCanvas* player = Player();
    EXPECT_TRUE(VideoPageHandler::GetInstance()->videoPlaying());
    EXPECT_FALSE(BackgroundShown()) << "the page is hidden under the player";
    EXPECT_TRUE(engine::DeviceInfo::KeepScreenAwake());
    EXPECT_TRUE(
        SaveData_v01::GetInstance().GetContainClickedVideo(EVideoName::VIDEO_PQT_TASMANIAN_DEVIL));
    EXPECT_FALSE(player->buttonBack()->Interactable()) << "not at once";
    harness->StepSeconds(0.6);
    EXPECT_TRUE(player->buttonBack()->Interactable()) << "half a second after opening";
    EXPECT_FALSE(Music()->IsPlaying()) << "the music pauses for the video";

    // Aimed at the thumbnail that opened the player; a press getting through would show up as a
    // second canvas.
    TapOn(*harness, devil->GetGameObject());
    EXPECT_EQ(engine::FindObjectsOfType<VideoPlayerCanvas>().size(), 1u)
        << "the page below takes no press";

    ASSERT_TRUE(StepUntil([&] { return !player->IsPlaying(); }, 600));
    EXPECT_NEAR(player->videoPlayer()->Time(), player->videoPlayer()->Length(), 1e-6);
    harness->Step();
    // The clip lasts 4 s, so at the end the elapsed time reads 4 s and the remaining time zero.
    EXPECT_EQ(player->currentDurationText()->GetText(), "00:04");
    EXPECT_EQ(player->totalDurationText()->GetText(), "-00:00");
    EXPECT_FLOAT_EQ(player->videoSlider()->slider()->Value(), 1.0f);
    harness->StepSeconds(0.6);
    // A seek at the end shows where it went and keeps following.
    player->SeekFromSlider(0.5f);
    harness->Step(2);
    EXPECT_TRUE(player->enableVideoControls());
    // Half of 4 s is 2 s. The tolerance of 0.02 is 0.08 s of video, a little over one frame at 15
    // a second.
    EXPECT_NEAR(player->videoSlider()->slider()->Value(), 0.5f, 0.02f);
    EXPECT_TRUE(player->isControlShown()) << "the controls come back at the end";

    TapOn(*harness, player->buttonBack()->GetGameObject());
    harness->Step();
    // Looked up again, since the local pointer must not be used once the canvas is gone.
    EXPECT_EQ(Player(), nullptr);
    EXPECT_FALSE(VideoPageHandler::GetInstance()->videoPlaying());
    EXPECT_TRUE(BackgroundShown());
    EXPECT_FALSE(engine::DeviceInfo::KeepScreenAwake()) << "the screen may sleep again";
    harness->StepSeconds(0.6);
    EXPECT_TRUE(MusicPlaysAtFullVolume()) << "the music fades back in";

    // The page takes presses again: the same video opens once more.
    OpenPlayer();
    EXPECT_EQ(PageErrors(), "");
}

TEST_F(VideoPlayerTest, ADownloadThatEndsWhileAVideoPlaysShowsOnTheWayBack) {
    ASSERT_NE(ContentHandler::GetInstance().DownloadDependenciesAsync(
                  AssetLabelReference{"video_african_lion"}, true),
              nullptr);
    harness->Step(2);
    ButtonVideoThumbnail* lion = Thumbnail(EVideoName::VIDEO_PQT_AFRICAN_LION);
    // Shows that the download was under way before the player covered the page; otherwise the test
    // would not cover the hidden case.
    ASSERT_EQ(lion->videoIconStatus(), EVideoIconStatus::DOWNLOADING);
    OpenPlayer();
    ASSERT_TRUE(StepUntil(
        [] { return !ContentHandler::GetInstance().GetActiveDownload("video_african_lion"); }));
    harness->StepSeconds(0.6);
    Player()->OnBackButtonPressed();
    harness->Step(2);
    EXPECT_EQ(lion->videoIconStatus(), EVideoIconStatus::PLAY) << "not left spinning";
    EXPECT_FALSE(lion->isPressLocked());
}

TEST_F(VideoPlayerTest, SeeksAtZeroAndOneLandOnTheFirstAndTheLastFrame) {
    OpenPlayer();
    VideoPlayerCanvas* player = Player();
    engine::VideoPlayer* video = player->videoPlayer();
    // 4 s at 15 frames a second gives 60 frames, numbered 0 to 59.
    ASSERT_EQ(video->FrameCount(), 60);
    // Paused first, so playback cannot move the frame between a seek and its check.
    player->PauseVideo();
    player->SeekFromSlider(1.0f);
    harness->Step();
    EXPECT_EQ(video->Frame(), 59) << "the last frame, not one past it";
    EXPECT_TRUE(video->IsPaused());
    player->SeekFromSlider(0.0f);
    harness->Step();
    EXPECT_EQ(video->Frame(), 0);

    // A finger on the slider: it stops following while held, and the release seeks.
    player->PlayVideo();
    harness->StepSeconds(0.6);
    // The controls must be visible, as a tap on a hidden slider only brings them back and does not
    // seek.
    ASSERT_TRUE(player->isControlShown());
    engine::GameObject& slider = player->videoSlider()->GetGameObject();
    // The centre stands for 0.5, which is frame 30 of 60; the two frames of tolerance below allow
    // for playback going on after the release.
    const engine::Vector2 centre = ScreenCentre(slider);
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, centre);
    harness->Step();
    EXPECT_FALSE(player->enableVideoControls()) << "held";
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, centre);
    harness->Step(2);
    EXPECT_NEAR(static_cast<double>(video->Frame()), 30.0, 2.0) << "the middle of the clip";
    EXPECT_TRUE(player->isControlShown()) << "the release is no tap that hides the controls";
    ASSERT_TRUE(StepUntil([&] { return player->enableVideoControls(); }, 120))
        << "follows again once the video moved on";
    EXPECT_EQ(PageErrors(), "");
}

TEST_F(VideoPlayerTest, TapsShowAndHideTheControlsAndThreeQuietSecondsHideThem) {
    OpenPlayer();
    VideoPlayerCanvas* player = Player();
    harness->StepSeconds(0.6);
    ASSERT_TRUE(player->isControlShown());
    TapOn(*harness, player->buttonPlayPause()->GetGameObject());
    EXPECT_FALSE(player->IsPlaying()) << "paused";
    harness->StepSeconds(0.6);
    EXPECT_TRUE(player->isControlShown()) << "the pause keeps the controls";
    engine::Input::InjectTap(0, {10.0f, 90.0f});
    harness->Step(3);
    harness->StepSeconds(0.6);
    EXPECT_FALSE(player->isControlShown()) << "a tap on the picture hides them";
    // The video is still paused, so its time can be compared almost exactly: only a seek could
    // change it.
    const double before = player->videoPlayer()->Time();
    TapOn(*harness, player->videoSlider()->GetGameObject());
    harness->StepSeconds(0.6);
    EXPECT_TRUE(player->isControlShown()) << "a tap on the hidden slider brings them back";
    EXPECT_NEAR(player->videoPlayer()->Time(), before, 1e-6) << "and does not seek";
    // With the 0.6 s above this makes 3.4 s since the tap, and the controls still count as shown.
    // The next step takes it to 4.2 s, past the quiet time and the fade. The video stays paused
    // throughout, so the hiding does not depend on playback.
    harness->StepSeconds(2.8);
    EXPECT_TRUE(player->isControlShown());
    harness->StepSeconds(0.8);
    EXPECT_FALSE(player->isControlShown()) << "three seconds without a tap, and the fade";
}

TEST_F(VideoPlayerTest, AQuickCloseAfterOpeningLeavesTheMusicPlaying) {
    OpenPlayer();
    // Closed while the music's pause is still fading out.
    Player()->OnBackButtonPressed();
    // Long enough for a leftover pause to take effect and be noticed.
    harness->StepSeconds(1.5);
    EXPECT_TRUE(MusicPlaysAtFullVolume()) << "the pause at the end of its fade is dropped";

    // Pausing and resuming the video quickly keeps the music off while the player is open.
    OpenPlayer();
    VideoPlayerCanvas* player = Player();
    harness->StepSeconds(0.6);
    player->OnPlayPauseButtonClicked();
    // A single frame lies between the clicks, so whatever the first one starts on the music is
    // still under way when the second arrives.
    harness->Step();
    player->OnPlayPauseButtonClicked();
    harness->StepSeconds(1.0);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(Music()->IsPlaying()) << "the video, not the music, plays";
    player->OnBackButtonPressed();
    harness->StepSeconds(1.0);
    EXPECT_TRUE(MusicPlaysAtFullVolume());
}

TEST_F(VideoPlayerTest, ResumingDuringAFadedPauseCancelsThePause) {
    auto& audio = AudioHandler::GetInstance();
    audio.Pause(EAudioChannel::BGM, 0.5f);
    // 0.2 s into a fade of 0.5 s, so the pause has not taken hold yet. The 1.0 s after the resume
    // runs well past the point where it would have.
    harness->StepSeconds(0.2);
    audio.UnPause(EAudioChannel::BGM, 0.5f);
    harness->StepSeconds(1.0);
    EXPECT_TRUE(MusicPlaysAtFullVolume());
    // A pause after a resume that is still fading in still pauses.
    audio.UnPause(EAudioChannel::BGM, 0.5f);
    harness->Step();
    audio.Pause(EAudioChannel::BGM, 0.5f);
    harness->StepSeconds(1.0);
    EXPECT_FALSE(Music()->IsPlaying());
    // Paused and not merely silent, so the channel can still be resumed.
    EXPECT_TRUE(Music()->IsPaused());
}

} // namespace
} // namespace Pemlo::test
