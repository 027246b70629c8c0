#pragma once

#include "app/core/video/VideoSlider.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "framework/ui/ACanvas.h"

#include <memory>

namespace Pemlo {

class ButtonVideoThumbnail;

// The full-screen player over the video library, one per opened video: the picture, and the
// controls (play/pause, back, a seek slider, elapsed and remaining time) that fade out after a
// few seconds without a tap and come back on one. While it exists the music is paused and the
// screen stays awake; its back button hands the clip back to the thumbnail and destroys it.
class VideoPlayerCanvas : public Kavri::ACanvas {
    ENGINE_OBJECT(VideoPlayerCanvas, Kavri::ACanvas, "Pemlo::VideoPlayerCanvas")
public:
    VideoPlayerCanvas* Init(ButtonVideoThumbnail* thumbnail,
                            std::shared_ptr<engine::VideoClip> clip, bool play);
    void PlayVideo();
    void PauseVideo();
    void StopVideo();
    bool IsPlaying() const;
    void OnPlayPauseButtonClicked();
    void OnBackButtonPressed();
    void RevealVideoControls(bool reveal);
    // Seeks to `val` (0 start, 1 last frame) of the clip.
    void SeekFromSlider(float val);
    void EnableBlocker(bool enable);
    void EnableVideoControls(bool enable) { m_enableVideoControls = enable; }
    void ResetAutoHideVideoControlsTimer() { m_currentHideTimer = m_autoHideVideoControlsTime; }

    // The frame a slider value stands for: clamped to the clip, 0 for a clip without frames.
    static long long FrameForSliderValue(float val, long long frameCount);
    // The slider value of a frame: 0 for a clip without frames.
    static float SliderValueForFrame(long long frame, long long frameCount);

    bool enableVideoControls() const { return m_enableVideoControls; }
    void setEnableVideoControls(bool enable) { m_enableVideoControls = enable; }
    void setHideControls(bool hide) { m_hideControls = hide; }
    bool isControlShown() const { return m_isControlShown; }
    float currentHideTimer() const { return m_currentHideTimer; }
    engine::VideoPlayer* videoPlayer() const { return m_videoPlayer.Get(); }
    engine::Button* buttonBack() const { return m_buttonBack.Get(); }
    engine::Button* buttonPlayPause() const { return m_buttonPlayPause.Get(); }
    VideoSlider* videoSlider() const;
    engine::Text* currentDurationText() const { return m_videoCurrentDurationText.Get(); }
    engine::Text* totalDurationText() const { return m_videoTotalDurationText.Get(); }

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine EnableBackButtonCO();
    engine::Routine SeekCO(float val);
    void FitPicture();
    void OnEndReached();

    engine::Ref<engine::VideoPlayer> m_videoPlayer;
    engine::Ref<engine::GameObject> m_blocker;
    engine::Ref<VideoSlider> m_videoSlider;
    engine::Ref<engine::Button> m_buttonPlayPause;
    engine::Ref<engine::Image> m_imagePlayPause;
    std::shared_ptr<engine::Sprite> m_playSprite;
    std::shared_ptr<engine::Sprite> m_pauseSprite;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::Ref<engine::Text> m_videoCurrentDurationText;
    engine::Ref<engine::Text> m_videoTotalDurationText;
    engine::Ref<engine::Button> m_buttonBack;
    // The picture: the player's frame texture, fitted inside this rectangle's parent.
    engine::Ref<engine::RawImage> m_videoImage;
    // Seconds of the controls' fade in and out.
    float m_videoControlsFadeTransitionTime = 0.5f;
    // Seconds without a tap before the controls hide.
    float m_autoHideVideoControlsTime = 3.0f;
    // Seconds of the music's pause and resume fades, and before the back button takes presses.
    float m_fadeDuration = 0.5f;
    ENGINE_FIELDS(m_videoPlayer, m_blocker, m_videoSlider, m_buttonPlayPause, m_imagePlayPause,
                  m_playSprite, m_pauseSprite, m_canvasGroup, m_videoCurrentDurationText,
                  m_videoTotalDurationText, m_buttonBack, m_videoImage,
                  m_videoControlsFadeTransitionTime, m_autoHideVideoControlsTime, m_fadeDuration)

    // Runtime.
    engine::Ref<ButtonVideoThumbnail> m_buttonVideoThumbnail;
    float m_currentHideTimer = 3.0f;
    bool m_isControlShown = false;
    // The slider follows the playback.
    bool m_enableVideoControls = true;
    // The next show-or-hide request is skipped once.
    bool m_hideControls = false;
    bool m_controlsTarget = false;
    engine::TweenHandle m_controlsFade;
    engine::RoutineHandle m_seek;
    int m_playPauseListener = 0;
    int m_backListener = 0;
    int m_endListener = 0;
    bool m_wasScreenAwake = false;
};

} // namespace Pemlo
