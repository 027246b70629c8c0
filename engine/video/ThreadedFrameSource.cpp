/*
 * Runs a decoder on a worker thread that repeats three steps: wait for a job, produce at most one
 * converted frame, publish the result. The main thread drains the queue and posts restarts, and
 * both sides meet under one mutex and one condition variable. A job carries the generation it was
 * taken in, so work begun before a restart is recognised and dropped.
 */
#include "engine/video/ThreadedFrameSource.h"

#include "engine/video/VideoDecoder.h"

#include <algorithm>

namespace engine {

ThreadedFrameSource::ThreadedFrameSource(std::shared_ptr<const VideoClip> clip, bool withAudio) {
    m_thread = std::thread(&ThreadedFrameSource::Run, this, std::move(clip), withAudio);
}

ThreadedFrameSource::~ThreadedFrameSource() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so the worker cannot test the flag and then fall asleep past the
        // notification.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ThreadedFrameSource::Restart(long long frame) {
    {
        std::lock_guard lock(m_mutex);
        ++m_generation;
        m_restartFrame = std::max(frame, 0LL);
        m_restartPending = true;
        m_atEnd = false;
        m_queue.clear();
    }
    m_wanted = std::max(frame, 0LL);
    m_wake.notify_all();
}

bool ThreadedFrameSource::FrameUpTo(long long target, VideoFrame& out) {
    m_wanted = target;
    bool taken = false;
    {
        std::lock_guard lock(m_mutex);
        while (!m_queue.empty() && m_queue.front().index <= target) {
            // Later frames replace earlier ones: with 4, 5 and 6 queued and target 5, `out` ends
            // as 5 and 6 stays.
            out = std::move(m_queue.front());
            m_queue.pop_front();
            taken = true;
        }
    }
    if (taken) {
        m_wake.notify_all();
    }
    return taken;
}

std::optional<std::string> ThreadedFrameSource::TakeError() {
    std::lock_guard lock(m_mutex);
    std::optional<std::string> error;
    std::swap(error, m_error);
    return error;
}

bool ThreadedFrameSource::WaitForWork(Job& job) {
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [&] {
        // A pending restart overrides both a full queue and the end of the clip.
        return m_stopping || m_restartPending || (!m_atEnd && m_queue.size() < kQueueFrames);
    });
    if (m_stopping) {
        return false;
    }
    job.generation = m_generation;
    job.restart = m_restartPending;
    job.start = m_restartFrame;
    m_restartPending = false;
    return true;
}

void ThreadedFrameSource::Publish(const Job& job, bool decoded, VideoFrame&& frame,
                                  const std::string& error) {
    std::lock_guard lock(m_mutex);
    // Checked under the lock Restart takes, so a stale frame, end or error cannot land after the
    // queue was cleared.
    if (job.generation != m_generation) {
        return;
    }
    if (decoded) {
        m_queue.push_back(std::move(frame));
        return;
    }
    m_atEnd = true;
    if (!error.empty() && !m_error) {
        m_error = error;
    }
}

void ThreadedFrameSource::Run(std::shared_ptr<const VideoClip> clip, bool withAudio) {
    if (withAudio && clip) {
        clip->DecodeAudioTrack();
    }
    m_audioReady = true;
    VideoDecoder decoder(clip);
    Job job;
    while (WaitForWork(job)) {
        bool decoded = job.restart ? decoder.SeekTo(job.start) : decoder.Advance();
        // Skip converting frames the player has already moved past.
        while (decoded && !job.restart && decoder.Current() < m_wanted.load() &&
               job.generation == m_generation.load()) {
            // With 10 wanted and 7 decoded, this steps through 8 and 9 and converts only 10.
            decoded = decoder.Advance();
        }
        VideoFrame frame;
        decoded = decoded && decoder.ReadPixels(frame);
        Publish(job, decoded, std::move(frame), decoder.Error());
    }
}

} // namespace engine
