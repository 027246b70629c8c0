#pragma once

#include "engine/video/VideoClip.h"
#include "engine/video/VideoFrameSource.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

// Decodes a few frames ahead on its own thread; frames reach the main thread through a small
// queue. Each restart starts a new generation, and frames of an older one are dropped.
class ThreadedFrameSource : public VideoFrameSource {
public:
    static constexpr std::size_t kQueueFrames = 3;

    ThreadedFrameSource(std::shared_ptr<const VideoClip> clip, bool withAudio);
    ~ThreadedFrameSource() override;

    void Restart(long long frame) override;
    bool FrameUpTo(long long target, VideoFrame& out) override;
    bool AudioReady() const override { return m_audioReady; }
    std::optional<std::string> TakeError() override;

private:
    struct Job {
        std::uint64_t generation = 0;
        long long start = 0;
        bool restart = false;
    };

    void Run(std::shared_ptr<const VideoClip> clip, bool withAudio);
    bool WaitForWork(Job& job);
    void Publish(const Job& job, bool decoded, VideoFrame&& frame, const std::string& error);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<VideoFrame> m_queue;
    // Written under the mutex; read without it to notice a restart during a long skip.
    std::atomic<std::uint64_t> m_generation{0};
    long long m_restartFrame = 0;
    bool m_restartPending = true;
    bool m_atEnd = false;
    bool m_stopping = false;
    std::optional<std::string> m_error;
    // Frames the main thread has already passed are decoded but not converted.
    std::atomic<long long> m_wanted{0};
    std::atomic<bool> m_audioReady{false};
    std::thread m_thread;
};

} // namespace engine
