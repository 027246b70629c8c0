#pragma once

#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoFrameSource.h"

namespace engine {

// Decodes on the caller's thread exactly the frames asked for: deterministic, for headless runs.
class InlineFrameSource : public VideoFrameSource {
public:
    InlineFrameSource(std::shared_ptr<const VideoClip> clip, bool withAudio);

    void Restart(long long frame) override;
    bool FrameUpTo(long long target, VideoFrame& out) override;
    bool AudioReady() const override { return true; }
    std::optional<std::string> TakeError() override;

private:
    VideoDecoder m_decoder;
    long long m_start = 0;
    long long m_shown = -1;
    bool m_restartPending = true;
    bool m_errorTaken = false;
};

} // namespace engine
