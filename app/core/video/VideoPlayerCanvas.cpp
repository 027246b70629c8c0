/*
 * Plays one clip over the library page, with controls that fade out when left alone. Init hands
 * over the clip and the thumbnail it came from; from then on OnFrame drives the picture size, the
 * time texts, the slider and the hide timer. Taps, the timer and the end of the clip all go
 * through RevealVideoControls, which m_hideControls can make skip one call. The back button
 * returns the clip through the thumbnail and destroys the canvas, and OnDestroyed undoes the
 * screen and music changes made in OnCreated.
 */
#include "app/core/video/VideoPlayerCanvas.h"

#include "app/core/save/SaveData_v01.h"
#include "app/core/video/ButtonVideoThumbnail.h"
#include "app/core/video/VideoPageHandler.h"
#include "app/core/video/VideoSlider.h"
#include "app/core/video/VideoTimeText.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Destroy.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/DeviceInfo.h"
#include "framework/audio/AudioHandler.h"

#include <algorithm>
#include <cmath>

namespace Pemlo {

ENGINE_REGISTER(VideoPlayerCanvas)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioChannel;

// Maps a slider position to a frame: with 300 frames, 0.5 gives 150 and 1.0 gives 299. NaN and
// infinity give 0, as converting them to an integer is undefined. The product is taken in double
// because a float cannot hold every large frame number exactly.
long long VideoPlayerCanvas::FrameForSliderValue(float val, long long frameCount) {
    if (frameCount <= 0 || !std::isfinite(val)) {
        return 0;
    }
    const double wanted =
        static_cast<double>(std::clamp(val, 0.0f, 1.0f)) * static_cast<double>(frameCount);
    // The end of the track is the last frame, not one past it.
    return std::min(static_cast<long long>(wanted), frameCount - 1);
}

// Inverse of FrameForSliderValue, with frames outside the clip clamped: of 300 frames, -1 gives 0
// and 150 gives 0.5. The last frame, 299, gives only about 0.997, which is why OnFrame treats the
// end separately.
float VideoPlayerCanvas::SliderValueForFrame(long long frame, long long frameCount) {
    if (frameCount <= 0) {
        return 0.0f;
    }
    const long long shown = std::clamp(frame, 0LL, frameCount);
    return static_cast<float>(static_cast<double>(shown) / static_cast<double>(frameCount));
}

VideoSlider* VideoPlayerCanvas::videoSlider() const {
    return m_videoSlider.Get();
}

void VideoPlayerCanvas::OnCreated() {
    ACanvas::OnCreated();
    // Read before it is overwritten, so OnDestroyed can put back whatever setting was in force.
    m_wasScreenAwake = engine::DeviceInfo::KeepScreenAwake();
    engine::DeviceInfo::SetKeepScreenAwake(true);
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().Pause(EAudioChannel::BGM, m_fadeDuration);
    }
    // The listeners hold a checked reference instead of a bare pointer, so a call that comes after
    // the canvas is gone does nothing.
    engine::Ref<VideoPlayerCanvas> self(this);
    if (m_buttonPlayPause) {
        m_playPauseListener = m_buttonPlayPause->OnClick().AddListener([self] {
            if (self) {
                self->OnPlayPauseButtonClicked();
            }
        });
    }
    if (m_buttonBack) {
        m_backListener = m_buttonBack->OnClick().AddListener([self] {
            if (self) {
                self->OnBackButtonPressed();
            }
        });
    }
    if (m_videoPlayer) {
        m_endListener = m_videoPlayer->AddEndReachedListener([self](engine::VideoPlayer&) {
            if (self) {
                self->OnEndReached();
            }
        });
    }
    m_currentHideTimer = m_autoHideVideoControlsTime;
    StartRoutine(EnableBackButtonCO());
}

void VideoPlayerCanvas::OnDestroyed() {
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().UnPause(EAudioChannel::BGM, m_fadeDuration);
    }
    engine::DeviceInfo::SetKeepScreenAwake(m_wasScreenAwake);
    if (m_buttonPlayPause) {
        m_buttonPlayPause->OnClick().RemoveListener(m_playPauseListener);
    }
    if (m_buttonBack) {
        m_buttonBack->OnClick().RemoveListener(m_backListener);
    }
    if (m_videoPlayer) {
        m_videoPlayer->RemoveEndReachedListener(m_endListener);
    }
    ACanvas::OnDestroyed();
}

engine::Routine VideoPlayerCanvas::EnableBackButtonCO() {
    co_await engine::WaitSeconds(m_fadeDuration);
    if (m_buttonBack) {
        m_buttonBack->SetInteractable(true);
    }
}

VideoPlayerCanvas* VideoPlayerCanvas::Init(ButtonVideoThumbnail* thumbnail,
                                           std::shared_ptr<engine::VideoClip> clip, bool play) {
    if (m_videoPlayer) {
        // Drawn inside this canvas rather than on a camera's near plane, so the page's own UI
        // stays under the picture and the controls stay over it.
        m_videoPlayer->SetRenderMode(engine::VideoRenderMode::RenderTexture);
        // The parents' video volume.
        m_videoPlayer->SetDirectAudioVolume(SaveData_v01::GetInstance().videoVolume());
        m_videoPlayer->SetClip(std::move(clip));
    }
    EnableBlocker(true);
    if (play) {
        PlayVideo();
    }
    // When play is set, PlayVideo has just cleared m_hideControls, so this call is not skipped and
    // the controls start to appear.
    RevealVideoControls(true);
    m_buttonVideoThumbnail = engine::Ref<ButtonVideoThumbnail>(thumbnail);
    if (m_videoTotalDurationText) {
        m_videoTotalDurationText->SetText("-" + FormatMinutesSeconds(0));
    }
    return this;
}

bool VideoPlayerCanvas::IsPlaying() const {
    return m_videoPlayer && m_videoPlayer->IsPlaying();
}

void VideoPlayerCanvas::PlayVideo() {
    if (m_videoPlayer) {
        m_videoPlayer->Play();
    }
    if (m_imagePlayPause) {
        m_imagePlayPause->SetSprite(m_pauseSprite);
    }
    // Drops a skip left over from a pause or a seek, so the next RevealVideoControls takes effect.
    m_hideControls = false;
}

void VideoPlayerCanvas::PauseVideo() {
    if (m_videoPlayer) {
        m_videoPlayer->Pause();
    }
    if (m_imagePlayPause) {
        m_imagePlayPause->SetSprite(m_playSprite);
    }
    // The tap on the button also ends a touch, which OnFrame would take as a request to toggle the
    // controls. This makes RevealVideoControls skip that call, so they stay up while paused.
    m_hideControls = true;
}

void VideoPlayerCanvas::StopVideo() {
    if (m_videoPlayer) {
        m_videoPlayer->Stop();
    }
    if (m_imagePlayPause) {
        m_imagePlayPause->SetSprite(m_playSprite);
    }
}

void VideoPlayerCanvas::OnPlayPauseButtonClicked() {
    if (IsPlaying()) {
        PauseVideo();
    } else {
        PlayVideo();
    }
}

void VideoPlayerCanvas::OnBackButtonPressed() {
    // The reference tests false once the thumbnail has been destroyed, which a language change
    // during playback can cause.
    if (m_buttonVideoThumbnail) {
        m_buttonVideoThumbnail->ReleaseVideo();
    } else if (VideoPageHandler* page = VideoPageHandler::GetInstance()) {
        // The thumbnail went with a rebuilt page: the library must still take presses again.
        page->EnableBackground(true);
        page->setVideoPlaying(false);
    }
    engine::Destroy(&GetGameObject());
}

void VideoPlayerCanvas::OnEndReached() {
    // The last picture stays with the controls over it, so the child can play it again or leave.
    if (m_imagePlayPause) {
        m_imagePlayPause->SetSprite(m_playSprite);
    }
    // A pending skip would swallow the reveal below, and a spent timer would hide the controls
    // again at once, so both are reset first.
    m_hideControls = false;
    m_currentHideTimer = m_autoHideVideoControlsTime;
    RevealVideoControls(true);
}

void VideoPlayerCanvas::EnableBlocker(bool enable) {
    if (m_blocker) {
        m_blocker->SetActive(enable);
    }
}

void VideoPlayerCanvas::RevealVideoControls(bool reveal) {
    if (m_hideControls) {
        m_hideControls = false;
        return;
    }
    if (!m_canvasGroup) {
        m_isControlShown = reveal;
        return;
    }
    // Set at the start of the fade, so controls that are fading out already take no presses.
    m_canvasGroup->SetInteractable(reveal);
    // Once the timer has run out, OnFrame asks for hiding on every frame until the fade completes.
    // Restarting the fade each time would keep it from ever finishing.
    if (m_controlsFade.IsActive() && m_controlsTarget == reveal) {
        return; // already on its way there
    }
    m_controlsFade.Cancel();
    m_controlsTarget = reveal;
    engine::Ref<VideoPlayerCanvas> self(this);
    m_controlsFade = engine::Tweens::Fade(*m_canvasGroup, reveal ? 1.0f : 0.0f,
                                          m_videoControlsFadeTransitionTime);
    m_controlsFade.OnComplete([self] {
        if (self && self->m_canvasGroup) {
            // The shown state changes only when the fade completes. After a fade-out it turns
            // false, and the next OnFrame refills the hide timer.
            self->m_isControlShown = self->m_canvasGroup->Interactable();
        }
    });
}

void VideoPlayerCanvas::SeekFromSlider(float val) {
    m_hideControls = true;
    // An earlier seek still waiting could otherwise hand the slider back to playback before the
    // new one has settled.
    StopRoutine(m_seek);
    m_seek = StartRoutine(SeekCO(val));
}

// Moves the player to the wanted frame and sets m_enableVideoControls, which lets OnFrame move the
// slider again, only once playback has visibly moved on. Until then the slider would jump back to
// the old position.
engine::Routine VideoPlayerCanvas::SeekCO(float val) {
    if (!m_videoPlayer || m_videoPlayer->FrameCount() <= 0) {
        m_enableVideoControls = true;
        co_return;
    }
    m_videoPlayer->SetFrame(FrameForSliderValue(val, m_videoPlayer->FrameCount()));
    if (!m_videoPlayer->IsPlaying() && !m_videoPlayer->IsPaused()) {
        // Ended or stopped: nothing will move on, so the slider shows the seek at once.
        m_enableVideoControls = true;
        co_return;
    }
    double remembered = m_videoPlayer->Time();
    // Checked about once per second of video, so a frame late in decoding does not count as
    // the playback moving on.
    const auto period = static_cast<std::uint64_t>(std::max(1.0, m_videoPlayer->FrameRate() + 1.0));
    while (m_videoPlayer) {
        co_await engine::NextFrame();
        // While paused, the loop keeps waiting and the slider stays where it was put until
        // playback resumes.
        if (!m_videoPlayer || !m_videoPlayer->IsPlaying() ||
            engine::Time::FrameCount() % period != 0) {
            continue;
        }
        if (m_videoPlayer->Time() != remembered) {
            m_enableVideoControls = true;
            co_return;
        }
        remembered = m_videoPlayer->Time();
    }
}

// Sizes the picture to the largest rectangle of the video's shape that fits its parent. A
// 1920x1080 video in a 1600x1200 parent becomes 1600x900; in a 2400x1080 parent the full width
// would need a height of 1350, so the height limits it and it becomes 1920x1080.
void VideoPlayerCanvas::FitPicture() {
    if (!m_videoImage || !m_videoPlayer) {
        return;
    }
    const auto& texture = m_videoPlayer->FrameTexture();
    if (m_videoImage->GetTexture() != texture) {
        m_videoImage->SetTexture(texture);
    }
    auto* rect = dynamic_cast<engine::RectTransform*>(&m_videoImage->GetTransform());
    auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->Parent()) : nullptr;
    if (!texture || !parent || texture->Height() <= 0) {
        return;
    }
    const engine::Vector2 room = parent->Size();
    const float aspect =
        static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    engine::Vector2 size{room.x, room.x / aspect};
    if (size.y > room.y) {
        size = {room.y * aspect, room.y};
    }
    rect->SetSizeDelta(size);
}

void VideoPlayerCanvas::OnFrame() {
    ACanvas::OnFrame();
    FitPicture();
    if (m_videoPlayer && m_videoPlayer->Clip()) {
        const double time = m_videoPlayer->Time();
        if (m_videoCurrentDurationText) {
            m_videoCurrentDurationText->SetText(
                FormatMinutesSeconds(static_cast<long long>(std::floor(time))));
        }
        if (m_videoTotalDurationText) {
            // Elapsed and remaining time are each rounded down: 10.5 seconds into a clip of 90
            // shows 10 and 79.
            m_videoTotalDurationText->SetText(
                "-" + FormatMinutesSeconds(
                          static_cast<long long>(std::floor(m_videoPlayer->Length() - time))));
        }
        if (m_enableVideoControls && m_videoSlider && m_videoSlider->slider()) {
            // At the end the track is full, though the last frame starts 1/rate before it.
            const bool atEnd = !m_videoPlayer->IsPlaying() && !m_videoPlayer->IsPaused() &&
                               time >= m_videoPlayer->Length() && m_videoPlayer->Length() > 0.0;
            // Set without notifying, so following the playback does not look like the user moving
            // the slider.
            m_videoSlider->slider()->SetValueWithoutNotify(
                atEnd ? 1.0f
                      : SliderValueForFrame(m_videoPlayer->Frame(), m_videoPlayer->FrameCount()));
        }
    }
    // The timer runs down only while the controls are fully shown and is refilled while they are
    // hidden.
    if (m_isControlShown) {
        if (m_currentHideTimer > 0.0f) {
            m_currentHideTimer -= engine::Time::DeltaTime();
        }
    } else {
        m_currentHideTimer = m_autoHideVideoControlsTime;
    }
    for (const engine::Touch& touch : engine::Input::Touches()) {
        // Only the first finger toggles the controls. The timer is refilled before the toggle, so
        // the check below does not undo a reveal in the same frame.
        if (touch.fingerId == 0 && touch.phase == engine::TouchPhase::Ended) {
            m_currentHideTimer = m_autoHideVideoControlsTime;
            RevealVideoControls(!m_isControlShown);
            break;
        }
    }
    if (m_currentHideTimer <= 0.0f) {
        RevealVideoControls(false);
    }
}

} // namespace Pemlo
