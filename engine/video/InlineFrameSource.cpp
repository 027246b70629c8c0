/*
 * Serves frames synchronously: Restart only records where to begin, and the next FrameUpTo that
 * reaches that frame seeks, decodes forward and converts the one it stops on.
 */
#include "engine/video/InlineFrameSource.h"

#include <algorithm>

namespace engine {

InlineFrameSource::InlineFrameSource(std::shared_ptr<const VideoClip> clip, bool withAudio)
    : m_decoder(clip) {
    if (withAudio && clip) {
        clip->DecodeAudioTrack();
    }
}

void InlineFrameSource::Restart(long long frame) {
    m_start = std::max(frame, 0LL);
    m_restartPending = true;
}

bool InlineFrameSource::FrameUpTo(long long target, VideoFrame& out) {
    if (m_restartPending) {
        // The restart stays pending: with a start of 30, a request for 29 returns false without
        // seeking.
        if (target < m_start) {
            return false;
        }
        m_restartPending = false;
        m_shown = -1;
        if (!m_decoder.SeekTo(m_start)) {
            return false;
        }
    }
    // Frames passed over on the way are decoded (the codec needs them) but not converted.
    while (m_decoder.Current() < target && m_decoder.Advance()) {
    }
    // A frame already delivered is not converted again, so false can simply mean nothing new.
    if (m_decoder.Current() == m_shown || !m_decoder.ReadPixels(out)) {
        return false;
    }
    m_shown = m_decoder.Current();
    return true;
}

std::optional<std::string> InlineFrameSource::TakeError() {
    if (!m_decoder.Failed() || m_errorTaken) {
        return std::nullopt;
    }
    m_errorTaken = true;
    return m_decoder.Error();
}

} // namespace engine
