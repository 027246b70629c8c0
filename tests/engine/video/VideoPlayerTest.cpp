/*
 * Plays a small generated clip, whose pictures show their own frame number, and reads the numbers
 * back to learn which frame is on show. The clip is made once for the suite and shared through a
 * static pointer, while each test gets its own harness that advances 0.05 s per step. AddPlayer
 * sets the mode, audio output and clip but does not start playback; the tests then play, seek or
 * step. Sound is observed through an output tap that appends samples to heard, so a test that
 * compares samples clears heard just before the step it measures.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderModule.h"
#include "engine/testing/Harness.h"
#include "tests/engine/video/CounterClips.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using counter_clips::ReadCounter;

// The number shown by a texture holding a counter picture (any size).
int ReadCounter(const Texture2D& texture) {
    // Copies the pixels into a frame so that the VideoFrame overload, brought in by the
    // using-declaration, can decode them. The size comes from the texture, so a scaled target can
    // be read as well.
    VideoFrame frame;
    frame.width = texture.Width();
    frame.height = texture.Height();
    frame.rgba.assign(texture.RawData().begin(), texture.RawData().end());
    return ReadCounter(frame);
}

// Resources for the document test: the counter clip and a scene that plays it.
struct VideoResources {
    VideoResources() {
        // The same bytes serve twice: written to the folder for the scene document to load by
        // path, and decoded below into the clip that AddPlayer hands out.
        const auto bytes = counter_clips::MakeBytes(folder, {.withAudio = true}, "counter.webm");
        folder.Write("videos/counter.webm",
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        folder.Write("scenes/Video.json", R"({ "objects": [ { "name": "Screen", "components": [
            { "class": "engine::VideoPlayer", "fields": { "m_clip": "videos/counter.webm",
              "m_playOnEnable": true, "m_looping": true, "m_renderMode": "ApiOnly",
              "m_audioOutput": "None" } } ] } ] })");
        clip = VideoClip::FromBytes(bytes, "counter.webm");
    }
    // The default initializer runs before the constructor body, which already writes into this
    // folder.
    testing::TempFolder folder{"pemlo-video-res"};
    std::shared_ptr<VideoClip> clip;
};

class VideoPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { resources = new VideoResources(); }
    static void TearDownTestSuite() { delete resources; }

    void SetUp() override {
        ASSERT_TRUE(resources->clip);
        // The tap captures this fixture, so it has to be taken off again in TearDown before the
        // fixture is destroyed.
        AudioSystem::Instance().SetOutputTap([this](std::span<const float> block) {
            heard.insert(heard.end(), block.begin(), block.end());
        });
    }
    void TearDown() override { AudioSystem::Instance().SetOutputTap(nullptr); }

    // Called while the harness member is being initialized, before the fixture is complete. It may
    // therefore read the static resources but not harness or heard, and it relies on
    // SetUpTestSuite having run.
    testing::HarnessOptions Options() {
        testing::HarnessOptions options;
        options.resourceFolder = resources->folder.Path();
        options.frameTime = 0.05;
        return options;
    }

    VideoPlayer* AddPlayer(VideoRenderMode mode, VideoAudioOutput audio = VideoAudioOutput::None) {
        GameObject* object = harness.CreateObject("Screen");
        auto* player = object->AddComponent<VideoPlayer>();
        player->SetRenderMode(mode);
        player->SetAudioOutput(audio);
        player->SetClip(resources->clip);
        return player;
    }

    static VideoResources* resources;
    testing::Harness harness{Options()};
    std::vector<float> heard;
};

VideoResources* VideoPlayerTest::resources = nullptr;

TEST_F(VideoPlayerTest, PlaysAlongWithTheFrameLoop) {
    VideoPlayer* player = AddPlayer(VideoRenderMode::ApiOnly);
    std::vector<long long> shown;
    player->AddFrameListener([&](const VideoFrame& frame) { shown.push_back(frame.index); });
    player->Play();
    harness.Step(6); // 0.3 s at 10 frames per second
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), 3);
    EXPECT_EQ(ReadCounter(player->CurrentImage()), 3);
    // Six steps cross only four pictures, and the listener hears of each one once: steps that stay
    // within a picture add no entry.
    EXPECT_EQ(shown, (std::vector<long long>{0, 1, 2, 3}));
    EXPECT_EQ(player->FrameTexture(), nullptr) << "no texture is filled in API-only mode";
}

TEST_F(VideoPlayerTest, EndReachedOnceWithTimeHeldAtTheEnd) {
    VideoPlayer* player = AddPlayer(VideoRenderMode::ApiOnly);
    int ends = 0;
    player->AddEndReachedListener([&](VideoPlayer&) { ++ends; });
    player->Play();
    // 80 steps are 4 s, enough to pass the end and keep stepping. The count of one shows that the
    // steps after the end do not raise the notice again.
    harness.Step(80);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->Time(), player->Length());
    EXPECT_EQ(player->Frame(), player->FrameCount() - 1);
}

TEST_F(VideoPlayerTest, RenderTextureTargetTakesEveryPicture) {
    VideoPlayer* player = AddPlayer(VideoRenderMode::RenderTexture);
    auto same = Texture2D::Create(counter_clips::kWidth, counter_clips::kHeight);
    player->SetTargetTexture(same);
    // Neither Play nor a harness step is needed: seeking fills the target texture before the call
    // returns.
    player->SetFrame(13);
    EXPECT_EQ(ReadCounter(*same), 13);

    // From here the new target receives the pictures. The old one keeps 13, which shows that
    // replacing a target also ends writing to the previous one.
    auto smaller = Texture2D::Create(64, 24);
    player->SetTargetTexture(smaller);
    player->StepForward();
    EXPECT_EQ(ReadCounter(*smaller), 14) << "scaled to the target's size";
    EXPECT_EQ(ReadCounter(*same), 13);
}

TEST_F(VideoPlayerTest, NearPlaneModeFillsTheFrameTexture) {
    VideoPlayer* player = AddPlayer(VideoRenderMode::CameraNearPlane);
    player->Prepare();
    player->SetFrame(21);
    ASSERT_TRUE(player->FrameTexture());
    EXPECT_EQ(player->FrameTexture()->Width(), counter_clips::kWidth);
    EXPECT_EQ(ReadCounter(*player->FrameTexture()), 21);
}

TEST_F(VideoPlayerTest, NearPlanePictureCoversTheCameraView) {
    GameObject* cameraObject = harness.CreateObject("Main Camera");
    // The player is given no camera of its own, so the scene's camera is tagged as the main one.
    cameraObject->SetTag(Camera::kMainCameraTag);
    cameraObject->AddComponent<Camera>();
    VideoPlayer* player = AddPlayer(VideoRenderMode::CameraNearPlane);
    player->SetFrame(1);
    harness.Step();
    RenderModule* render = RenderModule::Current();
    ASSERT_NE(render, nullptr);
    auto screen = render->CaptureScreen();
    ASSERT_TRUE(screen);
    // 128x48 fits a 1280x720 screen across its width, centred: rows 120 to 600 from the bottom.
    // Frame 1 lights bit 0 only: the left eighth of the picture's top half.
    const int w = screen->Width();
    // With w = 1280 the lit eighth spans columns 0 to 159, so column 80 is inside it and column
    // 240 is in the dark eighth beside it. The picture's upper half is rows 360 to 600, which
    // holds row 500 but not row 200.
    EXPECT_GT(screen->GetPixel32(w / 16, 500).r, 200);
    EXPECT_LT(screen->GetPixel32(3 * w / 16, 500).r, 40);
    EXPECT_LT(screen->GetPixel32(w / 16, 200).r, 40) << "the picture's black bottom half";
    // Row 60 lies in the bar below the picture, which starts at row 120.
    const Color32 bar = screen->GetPixel32(w / 16, 60);
    const Color32 background =
        Color32::FromColor(cameraObject->GetComponent<Camera>()->BackgroundColor());
    EXPECT_NEAR(bar.b, background.b, 2) << "outside the picture the camera's background shows";
}

TEST_F(VideoPlayerTest, DirectAudioPlaysTheTrackAtThePlayersVolume) {
    VideoPlayer* player = AddPlayer(VideoRenderMode::ApiOnly, VideoAudioOutput::Direct);
    player->SetDirectAudioVolume(0.5f);
    player->Play();
    // Dropping what was heard so far lines index 0 up with the first sample mixed in the next
    // step.
    heard.clear();
    harness.Step();
    const auto track = resources->clip->AudioTrack();
    ASSERT_TRUE(track);
    ASSERT_GE(heard.size(), 200u);
    for (std::size_t i = 0; i < 200; ++i) {
        // Exact equality works because scaling a float by 0.5 loses no bits here. Comparing index
        // by index also requires that the track reaches the output without resampling or a change
        // of channel layout.
        ASSERT_EQ(heard[i], track->Samples()[i] * 0.5f) << i;
    }
}

TEST_F(VideoPlayerTest, AudioTrackCanGoToAnAudioSource) {
    VideoPlayer* player = AddPlayer(VideoRenderMode::ApiOnly, VideoAudioOutput::AudioSource);
    auto* source = player->GetGameObject().AddComponent<AudioSource>();
    // The source's own volume of 0.25 sets the level in this mode, so the samples below are scaled
    // by that factor.
    source->SetVolume(0.25f);
    player->SetTargetAudioSource(source);
    player->Play();
    heard.clear();
    harness.Step();
    EXPECT_TRUE(source->IsPlaying());
    const auto track = resources->clip->AudioTrack();
    ASSERT_GE(heard.size(), 200u);
    for (std::size_t i = 0; i < 200; ++i) {
        ASSERT_EQ(heard[i], track->Samples()[i] * 0.25f) << i;
    }
    // Pausing the player must carry over to the source that plays its track, or the sound would
    // run on over a still picture.
    player->Pause();
    EXPECT_TRUE(source->IsPaused());
}

TEST_F(VideoPlayerTest, DisablingStopsThePlayer) {
    VideoPlayer* player = AddPlayer(VideoRenderMode::ApiOnly);
    player->Play();
    // Moves the time to about 0.2 s first, so the zero below proves a reset and not a player that
    // never advanced.
    harness.Step(4);
    player->GetGameObject().SetActive(false);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0.0);
}

TEST_F(VideoPlayerTest, PlayerFromASceneDocument) {
    ASSERT_TRUE(harness.LoadScene("Video"));
    // Three steps are 0.15 s, or 1.5 pictures at 10 per second, so frame 1 is expected with half a
    // picture to spare on either side.
    harness.Step(3);
    VideoPlayer* player = nullptr;
    for (GameObject* root : harness.GetApp().Scenes().ActiveScene()->Roots()) {
        // Keeps the first player found among the root objects.
        player = player ? player : root->GetComponent<VideoPlayer>();
    }
    ASSERT_NE(player, nullptr) << harness.Log().Text(LogLevel::Error);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->IsLooping());
    EXPECT_EQ(player->FrameCount(), counter_clips::kFrames);
    EXPECT_EQ(player->Frame(), 1);
}

TEST_F(VideoPlayerTest, MissingClipIsAnErrorNotice) {
    GameObject* object = harness.CreateObject("Screen");
    auto* player = object->AddComponent<VideoPlayer>();
    std::vector<std::string> errors;
    player->AddErrorListener([&](VideoPlayer&, const std::string& e) { errors.push_back(e); });
    // The step after Play checks that the error is reported once and not repeated by the frame
    // update.
    player->Play();
    harness.Step();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(harness.Log().Contains(LogLevel::Error, "no clip"));
}

} // namespace
} // namespace engine
