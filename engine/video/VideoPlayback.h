#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoFrame.h"
#include "engine/video/VideoFrameSource.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class VideoDecodeMode { Inline, Threaded };

struct VideoNotice {
    enum class Kind { Prepared, EndReached, Error };
    Kind kind = Kind::Prepared;
    std::string message;
};

// The playback of one clip, driven by the frame loop through Update: playing time, the frame
// shown for it, looping, seeking and stepping, and the clip's audio track on a mixer voice.
// Frame n is shown while n / rate <= time < (n + 1) / rate. At the end of a clip that does
// not loop, time stays at the clip's length and the last frame stays shown.
// Main thread only; notices are collected for the owner to deliver.
class VideoPlayback {
public:
    VideoPlayback(VideoDecodeMode mode, AudioMixer& mixer);
    VideoPlayback(const VideoPlayback&) = delete;
    VideoPlayback& operator=(const VideoPlayback&) = delete;
    ~VideoPlayback();

    // The same clip again changes nothing; another clip stops the playback.
    void SetClip(std::shared_ptr<const VideoClip> clip);
    const std::shared_ptr<const VideoClip>& Clip() const { return m_clip; }
    void SetLooping(bool looping) { m_looping = looping; }
    bool IsLooping() const { return m_looping; }
    // The voice that plays the audio track (0: none). The voice's own volume applies.
    void SetAudioVoice(VoiceId voice);
    VoiceId AudioVoice() const { return m_voice; }

    // Opens the decoder; prepared once the first frame is there.
    void Prepare();
    bool IsPrepared() const { return m_source && m_frame >= 0; }
    // From the current time; after the end, from the start.
    void Play();
    void Pause();
    // Back to time 0 and the decoder closed; the last picture stays as it was.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    bool IsPaused() const { return m_paused; }
    bool IsEnded() const { return m_ended; }

    double Time() const { return m_time; }
    double Length() const { return m_clip ? m_clip->Length() : 0.0; }
    // The frame shown, -1 before the first.
    long long Frame() const { return m_frame; }
    long long FrameCount() const { return m_clip ? m_clip->FrameCount() : 0; }
    double FrameRate() const { return m_clip ? m_clip->FrameRate() : 0.0; }
    // Seeks (clamped into the clip); playing or paused stays as it was.
    void SetFrame(long long frame);
    void SetTime(double seconds);
    // Pauses and shows the next frame.
    void StepForward();

    // Advances by the frame's unscaled time and fetches the picture for the new time.
    void Update(double deltaSeconds);

    const VideoFrame& Image() const { return m_image; }
    // True once after each new picture.
    bool TakeNewImage();
    std::vector<VideoNotice> TakeNotices();

private:
    long long FrameForTime() const;
    void EnsureSource();
    void FetchImage();
    void CheckSource();
    void ReachEnd();
    void StartAudio();
    void PauseAudio();
    void StopAudio();
    bool VoiceHoldsTrack() const;
    void AttachAudio();
    void Notify(VideoNotice::Kind kind, std::string message = {});

    VideoDecodeMode m_mode;
    AudioMixer& m_mixer;
    std::shared_ptr<const VideoClip> m_clip;
    std::unique_ptr<VideoFrameSource> m_source;
    VideoFrame m_image;
    bool m_newImage = false;
    double m_time = 0.0;
    long long m_frame = -1;
    bool m_playing = false;
    bool m_paused = false;
    bool m_ended = false;
    bool m_looping = false;
    bool m_preparedNotified = false;
    VoiceId m_voice = 0;
    std::shared_ptr<const AudioClip> m_audio;
    bool m_audioAttached = false;
    std::vector<VideoNotice> m_notices;
};

} // namespace engine
