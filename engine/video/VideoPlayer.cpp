/*
 * Connects a clip's playback to the engine: each frame it advances the playback, copies a new
 * picture into a texture, calls the frame listeners and then delivers the notices. The playback
 * object is made on first use, and Playback() copies the component's fields into it on each call,
 * so fields changed directly take effect there. Sound goes to a voice created here, to an audio
 * source's voice, or nowhere. For the near-plane mode a draw callback is registered while the
 * component is enabled, and it adds a quad with the current picture for the target camera.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SortKey.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

ENGINE_REGISTER(VideoPlayer)

namespace {

AudioMixer& Mixer() {
    return AudioSystem::Instance().Mixer();
}

// Nearest-pixel copy of a picture into a texture of another size.
void WriteScaled(const VideoFrame& frame, Texture2D& target) {
    std::span<std::uint8_t> pixels = target.MutableRawData();
    const int width = target.Width();
    const int height = target.Height();
    for (int y = 0; y < height; ++y) {
        // Maps a target row to a source row, rounding down: with 1080 source rows and 270 target
        // rows, row 100 reads row 400. The product is taken in 64 bits so that large sizes can't
        // overflow.
        const int sourceY = static_cast<int>(static_cast<long long>(y) * frame.height / height);
        for (int x = 0; x < width; ++x) {
            const int sourceX = static_cast<int>(static_cast<long long>(x) * frame.width / width);
            std::memcpy(pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4,
                        frame.Pixel(sourceX, sourceY), 4);
        }
    }
}

void WriteInto(const VideoFrame& frame, Texture2D& target) {
    // Equal sizes allow one block copy, since both sides hold RGBA rows from the bottom up. A
    // target with no area gets no pixels, which also keeps the scaling from dividing by zero.
    if (target.Width() == frame.width && target.Height() == frame.height) {
        target.LoadRawData(frame.rgba);
    } else if (target.Width() > 0 && target.Height() > 0) {
        WriteScaled(frame, target);
    }
    target.Apply();
}

} // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    DetachDrawSource();
    // The playback stops its sound through the voice when it is destroyed, so it has to go before
    // the voice does.
    m_playback.reset();
    ReleaseDirectVoice();
}

VideoDecodeMode VideoPlayer::DefaultDecodeMode() {
    const std::string setting = Settings::Get("video.decode", "auto");
    if (setting == "inline") {
        return VideoDecodeMode::Inline;
    }
    if (setting == "thread") {
        return VideoDecodeMode::Threaded;
    }
    // Reached for "auto" and for any unknown setting. With no app running the choice is the
    // decoding thread.
    const App* app = App::Current();
    return app != nullptr && app->Options().headless ? VideoDecodeMode::Inline
                                                     : VideoDecodeMode::Threaded;
}

// Creates the playback if needed and brings it up to date with the fields. Calling it often is
// cheap, since an unchanged clip or voice returns early; a changed clip stops the playback, so the
// clip is set before the voice.
VideoPlayback& VideoPlayer::Playback() {
    if (!m_playback) {
        m_playback = std::make_unique<VideoPlayback>(DefaultDecodeMode(), Mixer());
    }
    // Documents set the fields directly; the playback follows them here.
    m_playback->SetClip(m_clip);
    m_playback->SetLooping(m_looping);
    m_playback->SetAudioVoice(OutputVoice());
    return *m_playback;
}

VoiceId VideoPlayer::OutputVoice() {
    switch (m_audioOutput) {
    case VideoAudioOutput::Direct:
        // Made when first needed and kept if the output changes later; ReleaseDirectVoice gives it
        // back when the player goes away.
        if (m_directVoice == 0) {
            m_directVoice = Mixer().CreateVoice();
        }
        // Set on each call because the volume field can change without going through
        // SetDirectAudioVolume.
        Mixer().SetVolume(m_directVoice, m_directAudioVolume);
        return m_directVoice;
    case VideoAudioOutput::AudioSource:
        return m_targetAudioSource ? m_targetAudioSource->Voice() : 0;
    case VideoAudioOutput::None:
        break;
    }
    return 0;
}

void VideoPlayer::ReleaseDirectVoice() {
    if (m_directVoice != 0) {
        Mixer().DestroyVoice(m_directVoice);
        m_directVoice = 0;
    }
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    m_clip = std::move(clip);
    // Called for its side effect of passing the new clip on, which stops the playback of a
    // different one.
    Playback();
}

void VideoPlayer::SetLooping(bool looping) {
    m_looping = looping;
    Playback();
}

void VideoPlayer::Prepare() {
    Playback().Prepare();
    DeliverImage();
}

bool VideoPlayer::IsPrepared() const {
    return m_playback && m_playback->IsPrepared();
}

void VideoPlayer::Play() {
    Playback().Play();
    DeliverImage();
}

void VideoPlayer::Pause() {
    Playback().Pause();
}

void VideoPlayer::Stop() {
    // Without a playback there is nothing to stop, so none is created for it.
    if (m_playback) {
        m_playback->Stop();
    }
}

bool VideoPlayer::IsPlaying() const {
    return m_playback && m_playback->IsPlaying();
}
bool VideoPlayer::IsPaused() const {
    return m_playback && m_playback->IsPaused();
}
double VideoPlayer::Time() const {
    return m_playback ? m_playback->Time() : 0.0;
}
double VideoPlayer::Length() const {
    // Read from the clip itself, so length, frame count and rate are known before a playback
    // exists.
    return m_clip ? m_clip->Length() : 0.0;
}
long long VideoPlayer::Frame() const {
    return m_playback ? m_playback->Frame() : -1;
}
long long VideoPlayer::FrameCount() const {
    return m_clip ? m_clip->FrameCount() : 0;
}
double VideoPlayer::FrameRate() const {
    return m_clip ? m_clip->FrameRate() : 0.0;
}

void VideoPlayer::SetTime(double seconds) {
    Playback().SetTime(seconds);
    DeliverImage();
}

void VideoPlayer::SetFrame(long long frame) {
    Playback().SetFrame(frame);
    DeliverImage();
}

void VideoPlayer::StepForward() {
    Playback().StepForward();
    DeliverImage();
}

void VideoPlayer::SetRenderMode(VideoRenderMode mode) {
    m_renderMode = mode;
}

Camera* VideoPlayer::TargetCamera() const {
    return m_targetCamera ? m_targetCamera.Get() : Camera::Main();
}

const VideoFrame& VideoPlayer::CurrentImage() const {
    static const VideoFrame kNone;
    return m_playback ? m_playback->Image() : kNone;
}

void VideoPlayer::SetAudioOutput(VideoAudioOutput output) {
    m_audioOutput = output;
    if (m_playback) {
        m_playback->SetAudioVoice(OutputVoice());
    }
}

void VideoPlayer::SetDirectAudioVolume(float volume) {
    // NaN and infinity mean silence; clamp alone would let NaN through.
    m_directAudioVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (m_directVoice != 0) {
        Mixer().SetVolume(m_directVoice, m_directAudioVolume);
    }
}

void VideoPlayer::OnEnabled() {
    Component::OnEnabled();
    AttachDrawSource();
    // Playing without a clip would raise an error notice, so an empty player stays quiet when
    // enabled.
    if (m_playOnEnable && m_clip) {
        Play();
    }
}

void VideoPlayer::OnFrame() {
    Component::OnFrame();
    Advance(Time::UnscaledDeltaTime());
}

void VideoPlayer::OnDisabled() {
    Component::OnDisabled();
    DetachDrawSource();
    Stop();
}

void VideoPlayer::OnDestroyed() {
    Component::OnDestroyed();
    DetachDrawSource();
    // Same order as in the destructor: playback first, then the voice it uses.
    m_playback.reset();
    ReleaseDirectVoice();
}

void VideoPlayer::Advance(double deltaSeconds) {
    if (!m_playback) {
        return;
    }
    // Going through Playback() picks up field changes once per frame, before time moves on.
    Playback().Update(deltaSeconds);
    // Pictures go out before notices, so a prepared listener already finds the first picture in
    // the texture. Notices raised by Prepare, Play or a seek also wait until this point in the
    // next frame.
    DeliverImage();
    DeliverNotices();
}

void VideoPlayer::DeliverNotices() {
    // The list was moved out of the playback, so a listener that plays or seeks adds to the next
    // batch and doesn't disturb this loop.
    for (const VideoNotice& notice : m_playback->TakeNotices()) {
        switch (notice.kind) {
        case VideoNotice::Kind::Prepared:
            m_prepared.Invoke("VideoPlayer prepared", *this);
            break;
        case VideoNotice::Kind::EndReached:
            m_endReached.Invoke("VideoPlayer end reached", *this);
            break;
        case VideoNotice::Kind::Error:
            Log::ErrorF("Video: '{}' on '{}': {}", m_clip ? m_clip->Name() : std::string("no clip"),
                        GetGameObject().Name(), notice.message);
            m_errors.Invoke("VideoPlayer error", *this, notice.message);
            break;
        }
        if (!m_playback) {
            return; // a listener destroyed or stopped us for good
        }
    }
}

void VideoPlayer::DeliverImage() {
    // Taking the flag clears it, so a picture is delivered once even when a seek and the frame
    // update both come here.
    if (!m_playback || !m_playback->TakeNewImage()) {
        return;
    }
    const VideoFrame& frame = m_playback->Image();
    if (m_renderMode != VideoRenderMode::ApiOnly) {
        // Null when there is no target or it is another kind of texture; the picture then goes to
        // the player's own texture instead. ApiOnly skips both and leaves just the listeners.
        auto* target = dynamic_cast<Texture2D*>(m_targetTexture.get());
        if (m_renderMode == VideoRenderMode::RenderTexture && target != nullptr) {
            WriteInto(frame, *target);
        } else {
            WriteFrameTexture(frame);
        }
    }
    m_frames.Invoke("VideoPlayer frame", frame);
}

void VideoPlayer::WriteFrameTexture(const VideoFrame& frame) {
    if (!m_frameTexture) {
        m_frameTexture = Texture2D::Create(frame.width, frame.height, Name() + " video");
    } else if (m_frameTexture->Width() != frame.width || m_frameTexture->Height() != frame.height) {
        // Resizing keeps the same texture object, so pointers handed out by FrameTexture stay
        // current.
        m_frameTexture->Reinitialize(frame.width, frame.height);
    }
    if (m_frameTexture) {
        WriteInto(frame, *m_frameTexture);
    }
}

void VideoPlayer::AttachDrawSource() {
    RenderModule* render = RenderModule::Current();
    // An id of 0 means not registered; the check keeps a second enable from drawing the picture
    // twice.
    if (render == nullptr || m_drawSource != 0) {
        return;
    }
    // The callback tests this reference before use, so it does nothing once the player is gone.
    Ref<VideoPlayer> self(this);
    m_drawSource = render->AddDrawSource([self](const Camera& camera, DrawList& list) {
        if (self) {
            self->DrawOnNearPlane(camera, list);
        }
    });
}

void VideoPlayer::DetachDrawSource() {
    if (m_drawSource == 0) {
        return;
    }
    if (RenderModule* render = RenderModule::Current()) {
        render->RemoveDrawSource(m_drawSource);
    }
    // Cleared even when the render module is already gone. Disabling, destroying and the
    // destructor all come here, and the later calls return at once.
    m_drawSource = 0;
}

void VideoPlayer::DrawOnNearPlane(const Camera& camera, DrawList& list) const {
    // Stop sets the frame to -1 but leaves the texture as it was, so the frame test is what hides
    // the old picture.
    if (m_renderMode != VideoRenderMode::CameraNearPlane || !m_frameTexture || Frame() < 0 ||
        &camera != TargetCamera()) {
        return;
    }
    // The part of the view the picture covers, in viewport units.
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 1.0f;
    float top = 1.0f;
    const float viewAspect = camera.Aspect();
    const float videoAspect =
        static_cast<float>(m_frameTexture->Width()) / static_cast<float>(m_frameTexture->Height());
    if (m_aspectMode == VideoAspectMode::FitInside && viewAspect > 0.0f) {
        // A picture wider than the view gets bars above and below: 16:9 in a 4:3 view gives a
        // height of 1.333 / 1.778 = 0.75, from 0.125 to 0.875. A narrower one gets the same
        // treatment at the sides.
        if (videoAspect > viewAspect) {
            const float height = viewAspect / videoAspect;
            bottom = (1.0f - height) / 2.0f;
            top = bottom + height;
        } else {
            const float width = videoAspect / viewAspect;
            left = (1.0f - width) / 2.0f;
            right = left + width;
        }
    }
    const float near = camera.NearClipPlane();
    auto corner = [&](float x, float y, Vector2 uv) {
        return DrawVertex{camera.ViewportToWorldPoint(Vector3(x, y, near)),
                          Color32{255, 255, 255, 255}, uv};
    };
    // Runs from the bottom left round to the top left. Texture v is 0 at the bottom because the
    // picture's first row is its lowest.
    const std::array<DrawVertex, 4> corners = {
        corner(left, bottom, {0.0f, 0.0f}), corner(right, bottom, {1.0f, 0.0f}),
        corner(right, top, {1.0f, 1.0f}), corner(left, top, {0.0f, 1.0f})};
    // In front of everything the camera draws.
    constexpr int kTop = std::numeric_limits<int>::max();
    list.AddQuad(SortKey(SortLevel{kTop, kTop, near}), m_frameTexture, corners);
}

} // namespace engine
