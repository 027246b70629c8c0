#pragma once

#include "engine/video/VideoFrame.h"

#include <optional>
#include <string>

namespace engine {

// Where a player's pictures come from: decoded on the calling thread, or ahead of time on a
// decoding thread. Called from the main thread only.
class VideoFrameSource {
public:
    virtual ~VideoFrameSource() = default;
    // The next frames start at `frame`.
    virtual void Restart(long long frame) = 0;
    // The newest frame at or before `target` that is ready now and newer than the last one
    // handed out; false when there is none yet.
    virtual bool FrameUpTo(long long target, VideoFrame& out) = 0;
    // Whether the clip's audio track has been decoded (or was not asked for).
    virtual bool AudioReady() const = 0;
    // A decoding failure, once.
    virtual std::optional<std::string> TakeError() = 0;
};

} // namespace engine
