#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/CallbackList.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayback.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class DrawList;

// Where the pictures go: over a camera's whole view at its near plane, into a texture, or
// nowhere but the frame listeners and CurrentImage (ApiOnly).
enum class VideoRenderMode { CameraNearPlane, RenderTexture, ApiOnly };
ENGINE_ENUM(VideoRenderMode, CameraNearPlane, RenderTexture, ApiOnly)

// How the picture fills the camera's view: whole and centred with bars, or stretched.
enum class VideoAspectMode { FitInside, Stretch };
ENGINE_ENUM(VideoAspectMode, FitInside, Stretch)

// Where the clip's sound goes: nowhere, a voice of the player's own at its own volume, or a
// given audio source (whose volume applies).
enum class VideoAudioOutput { None, Direct, AudioSource };
ENGINE_ENUM(VideoAudioOutput, None, Direct, AudioSource)

// Plays a video clip as the frame loop runs (see VideoPlayback for times and frames). Decoding
// runs on a thread inside the engine when a window is shown, and on the main thread in
// headless apps (setting video.decode = thread or inline overrides), so tests are exact.
// Notices (prepared, end reached, error) are delivered during the player's frame.
class VideoPlayer : public Component {
    ENGINE_OBJECT(VideoPlayer, Component, "engine::VideoPlayer")
public:
    using Listener = std::function<void(VideoPlayer&)>;
    using ErrorListener = std::function<void(VideoPlayer&, const std::string&)>;
    using FrameListener = std::function<void(const VideoFrame&)>;

    VideoPlayer();
    ~VideoPlayer() override;

    // The same clip again changes nothing; another clip stops the player.
    void SetClip(std::shared_ptr<VideoClip> clip);
    const std::shared_ptr<VideoClip>& Clip() const { return m_clip; }
    void SetLooping(bool looping);
    bool IsLooping() const { return m_looping; }
    void SetPlayOnEnable(bool play) { m_playOnEnable = play; }
    bool PlayOnEnable() const { return m_playOnEnable; }

    void Prepare();
    bool IsPrepared() const;
    void Play();
    void Pause();
    void Stop();
    // A paused player is not playing; neither is one that reached the end.
    bool IsPlaying() const;
    bool IsPaused() const;
    double Time() const;
    void SetTime(double seconds);
    double Length() const;
    long long Frame() const;
    void SetFrame(long long frame);
    long long FrameCount() const;
    double FrameRate() const;
    void StepForward();

    void SetRenderMode(VideoRenderMode mode);
    VideoRenderMode RenderMode() const { return m_renderMode; }
    void SetAspectMode(VideoAspectMode mode) { m_aspectMode = mode; }
    VideoAspectMode AspectMode() const { return m_aspectMode; }
    // Null: the main camera.
    void SetTargetCamera(Ref<Camera> camera) { m_targetCamera = std::move(camera); }
    Camera* TargetCamera() const;
    // A Texture2D target gets every picture (scaled to its size). Other textures cannot take
    // CPU pixels: they are left alone and FrameTexture holds the picture.
    void SetTargetTexture(std::shared_ptr<Texture> texture) {
        m_targetTexture = std::move(texture);
    }
    const std::shared_ptr<Texture>& TargetTexture() const { return m_targetTexture; }
    // The current picture at the clip's size (what the near plane shows); null before one.
    const std::shared_ptr<Texture2D>& FrameTexture() const { return m_frameTexture; }
    const VideoFrame& CurrentImage() const;

    void SetAudioOutput(VideoAudioOutput output);
    VideoAudioOutput AudioOutput() const { return m_audioOutput; }
    void SetDirectAudioVolume(float volume);
    float DirectAudioVolume() const { return m_directAudioVolume; }
    void SetTargetAudioSource(Ref<AudioSource> source) { m_targetAudioSource = std::move(source); }
    AudioSource* TargetAudioSource() const { return m_targetAudioSource.Get(); }

    int AddPreparedListener(Listener listener) { return m_prepared.Add(std::move(listener)); }
    void RemovePreparedListener(int id) { m_prepared.Remove(id); }
    int AddEndReachedListener(Listener listener) { return m_endReached.Add(std::move(listener)); }
    void RemoveEndReachedListener(int id) { m_endReached.Remove(id); }
    int AddErrorListener(ErrorListener listener) { return m_errors.Add(std::move(listener)); }
    void RemoveErrorListener(int id) { m_errors.Remove(id); }
    // Each new picture, after the textures took it.
    int AddFrameListener(FrameListener listener) { return m_frames.Add(std::move(listener)); }
    void RemoveFrameListener(int id) { m_frames.Remove(id); }

    static VideoDecodeMode DefaultDecodeMode();

    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    VideoPlayback& Playback();
    VoiceId OutputVoice();
    void ReleaseDirectVoice();
    void Advance(double deltaSeconds);
    void DeliverNotices();
    void DeliverImage();
    void WriteFrameTexture(const VideoFrame& frame);
    void DrawOnNearPlane(const Camera& camera, DrawList& list) const;
    void AttachDrawSource();
    void DetachDrawSource();

    std::shared_ptr<VideoClip> m_clip;
    bool m_playOnEnable = false;
    bool m_looping = false;
    VideoRenderMode m_renderMode = VideoRenderMode::CameraNearPlane;
    VideoAspectMode m_aspectMode = VideoAspectMode::FitInside;
    Ref<Camera> m_targetCamera;
    std::shared_ptr<Texture> m_targetTexture;
    VideoAudioOutput m_audioOutput = VideoAudioOutput::Direct;
    float m_directAudioVolume = 1.0f;
    Ref<AudioSource> m_targetAudioSource;

    std::unique_ptr<VideoPlayback> m_playback;
    VoiceId m_directVoice = 0;
    std::shared_ptr<Texture2D> m_frameTexture;
    int m_drawSource = 0;
    CallbackList<void(VideoPlayer&)> m_prepared;
    CallbackList<void(VideoPlayer&)> m_endReached;
    CallbackList<void(VideoPlayer&, const std::string&)> m_errors;
    CallbackList<void(const VideoFrame&)> m_frames;

    ENGINE_FIELDS(m_clip, m_playOnEnable, m_looping, m_renderMode, m_aspectMode, m_targetCamera,
                  m_targetTexture, m_audioOutput, m_directAudioVolume, m_targetAudioSource)
    ENGINE_METHODS(Prepare, Play, Pause, Stop, StepForward)
};

} // namespace engine
