#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class VideoClip;

// Decodes a clip's whole audio track to the mixer's format: interleaved float stereo at its
// rate. Never logs and makes no engine object, so it may run on the decoding thread;
// failures come back in `error`.
class VideoAudioDecoder {
public:
    static std::optional<std::vector<float>> Decode(const VideoClip& clip, std::string& error);
};

} // namespace engine
