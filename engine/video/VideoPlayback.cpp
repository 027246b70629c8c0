/*
 * Keeps a playing time and turns it into pictures and sound: the time picks a frame number, a
 * frame source hands over the newest ready frame up to it, and the audio track starts on a mixer
 * voice at the matching sample. The source is opened on demand and dropped by Stop, so a null
 * m_source means the decoder is closed. Seeking, looping and replaying restart the source at the
 * new frame before a picture is fetched. Events and errors queue up as notices until TakeNotices
 * collects them.
 */
#include "engine/video/VideoPlayback.h"

#include "engine/audio/AudioFormat.h"
#include "engine/video/InlineFrameSource.h"
#include "engine/video/ThreadedFrameSource.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Keeps n / rate from landing just below frame n through rounding.
constexpr double kFrameEpsilon = 1e-6;

} // namespace

VideoPlayback::VideoPlayback(VideoDecodeMode mode, AudioMixer& mixer)
    : m_mode(mode), m_mixer(mixer) {}

VideoPlayback::~VideoPlayback() {
    StopAudio();
}

void VideoPlayback::SetClip(std::shared_ptr<const VideoClip> clip) {
    if (clip == m_clip) {
        return;
    }
    // Stop has to come before m_audio is reset: StopAudio recognises the voice by that track, and
    // without it the old sound would play on.
    Stop();
    m_clip = std::move(clip);
    m_audio.reset();
    m_audioAttached = false;
}

void VideoPlayback::SetAudioVoice(VoiceId voice) {
    if (voice == m_voice) {
        return;
    }
    StopAudio();
    m_voice = voice;
    if (m_playing) {
        StartAudio();
    }
}

long long VideoPlayback::FrameForTime() const {
    if (!m_clip) {
        return 0;
    }
    // At 30 frames per second, 1.02 s gives 30.6 and so frame 30. When playback has ended the time
    // is the clip's length, and the clamp holds the last frame.
    const auto frame =
        static_cast<long long>(std::floor(m_time * m_clip->FrameRate() + kFrameEpsilon));
    return std::clamp(frame, 0LL, m_clip->FrameCount() - 1);
}

void VideoPlayback::EnsureSource() {
    if (m_source || !m_clip) {
        return;
    }
    const bool withAudio = m_voice != 0 && m_clip->HasAudio();
    if (m_mode == VideoDecodeMode::Threaded) {
        m_source = std::make_unique<ThreadedFrameSource>(m_clip, withAudio);
    } else {
        m_source = std::make_unique<InlineFrameSource>(m_clip, withAudio);
    }
    m_source->Restart(FrameForTime());
    m_preparedNotified = false;
}

void VideoPlayback::Prepare() {
    if (!m_clip) {
        Notify(VideoNotice::Kind::Error, "no clip to prepare");
        return;
    }
    EnsureSource();
    FetchImage();
    CheckSource();
}

void VideoPlayback::Play() {
    if (!m_clip) {
        Notify(VideoNotice::Kind::Error, "no clip to play");
        return;
    }
    EnsureSource();
    if (m_ended) {
        m_ended = false;
        m_time = 0.0;
        m_source->Restart(0);
    }
    m_playing = true;
    m_paused = false;
    FetchImage();
    CheckSource();
    StartAudio();
}

void VideoPlayback::Pause() {
    if (!m_clip) {
        return;
    }
    // Opening the source here lets a clip that was never played show its first picture while
    // paused, through the next Update.
    EnsureSource();
    m_playing = false;
    m_paused = true;
    PauseAudio();
}

void VideoPlayback::Stop() {
    StopAudio();
    m_source.reset();
    m_playing = false;
    m_paused = false;
    m_ended = false;
    m_time = 0.0;
    m_frame = -1;
    m_preparedNotified = false;
}

void VideoPlayback::SetTime(double seconds) {
    if (!m_clip) {
        return;
    }
    EnsureSource();
    // A seek goes no further than the start of the last frame: 300 frames at 30 per second allow
    // up to 299 / 30 = 9.967 s. NaN and infinity go to 0.
    const double last = static_cast<double>(m_clip->FrameCount() - 1) / m_clip->FrameRate();
    m_time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, last) : 0.0;
    m_ended = false;
    // The source hands out only frames newer than its last one, so going back needs a restart.
    m_source->Restart(FrameForTime());
    FetchImage();
    CheckSource();
    if (m_playing) {
        StartAudio();
    }
}

void VideoPlayback::SetFrame(long long frame) {
    if (!m_clip) {
        return;
    }
    frame = std::clamp(frame, 0LL, m_clip->FrameCount() - 1);
    SetTime(static_cast<double>(frame) / m_clip->FrameRate());
}

void VideoPlayback::StepForward() {
    if (!m_clip) {
        return;
    }
    Pause();
    SetFrame(FrameForTime() + 1);
}

void VideoPlayback::Update(double deltaSeconds) {
    if (!m_source) {
        return;
    }
    CheckSource();
    // Audio decoding may finish after playing began; the sound then joins at the current time, not
    // at its beginning.
    if (!m_audioAttached && m_playing && m_source->AudioReady()) {
        StartAudio();
    }
    if (m_playing && std::isfinite(deltaSeconds) && deltaSeconds > 0.0) {
        m_time += deltaSeconds;
        if (m_time >= Length()) {
            ReachEnd();
        }
    }
    FetchImage();
    CheckSource();
}

void VideoPlayback::ReachEnd() {
    Notify(VideoNotice::Kind::EndReached);
    if (m_looping) {
        // The overshoot is kept so that loops don't drift: with a length of 10 s, 10.02 becomes
        // 0.02. A step longer than the clip still gives one notice.
        m_time = std::fmod(m_time, Length());
        m_source->Restart(FrameForTime());
        StartAudio();
        return;
    }
    m_time = Length();
    m_playing = false;
    m_ended = true;
    StopAudio();
}

void VideoPlayback::FetchImage() {
    if (!m_source) {
        return;
    }
    // Fetched into a local so that the picture shown survives when nothing new is ready.
    VideoFrame frame;
    if (!m_source->FrameUpTo(FrameForTime(), frame)) {
        return;
    }
    m_image = std::move(frame);
    m_frame = m_image.index;
    m_newImage = true;
    if (!m_preparedNotified) {
        m_preparedNotified = true;
        Notify(VideoNotice::Kind::Prepared);
    }
}

void VideoPlayback::CheckSource() {
    if (!m_source) {
        return;
    }
    if (std::optional<std::string> error = m_source->TakeError()) {
        Notify(VideoNotice::Kind::Error, *error);
        m_playing = false;
        StopAudio();
    }
}

void VideoPlayback::AttachAudio() {
    if (m_audioAttached || m_voice == 0 || !m_clip || !m_clip->HasAudio() || !m_source ||
        !m_source->AudioReady()) {
        return;
    }
    // Set before the track is fetched, so a track that fails is reported once and not tried again
    // on each Update.
    m_audioAttached = true;
    std::string error;
    m_audio = m_clip->AudioTrack(&error);
    if (!m_audio) {
        Notify(VideoNotice::Kind::Error, "audio track: " + error);
    }
}

// The voice may belong to an audio source that has since been given another clip; pausing and
// stopping then leave it alone.
bool VideoPlayback::VoiceHoldsTrack() const {
    return m_voice != 0 && m_audio && m_mixer.Clip(m_voice) == m_audio;
}

void VideoPlayback::StartAudio() {
    AttachAudio();
    if (m_voice == 0 || !m_audio) {
        return;
    }
    if (!VoiceHoldsTrack()) {
        m_mixer.SetClip(m_voice, m_audio);
    }
    const auto frame = static_cast<long long>(std::llround(m_time * kAudioSampleRate));
    // A track shorter than the video has nothing left to play here, so the voice is stopped.
    if (frame < m_audio->FrameCount()) {
        m_mixer.PlayFrom(m_voice, frame);
    } else {
        m_mixer.Stop(m_voice);
    }
}

void VideoPlayback::PauseAudio() {
    if (VoiceHoldsTrack()) {
        m_mixer.Pause(m_voice);
    }
}

void VideoPlayback::StopAudio() {
    if (VoiceHoldsTrack()) {
        m_mixer.Stop(m_voice);
    }
}

bool VideoPlayback::TakeNewImage() {
    const bool fresh = m_newImage;
    m_newImage = false;
    return fresh;
}

std::vector<VideoNotice> VideoPlayback::TakeNotices() {
    std::vector<VideoNotice> notices;
    // Swapping empties the queue first, so notices raised while these are delivered wait for the
    // next call.
    notices.swap(m_notices);
    return notices;
}

void VideoPlayback::Notify(VideoNotice::Kind kind, std::string message) {
    m_notices.push_back(VideoNotice{kind, std::move(message)});
}

} // namespace engine
