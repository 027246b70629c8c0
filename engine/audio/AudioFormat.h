#pragma once

namespace engine {

// Every clip is decoded once to this form and the mixer runs at it, so mixing never converts.
inline constexpr int kAudioSampleRate = 48000;
inline constexpr int kAudioChannels = 2;

// Bounds on what a decoder accepts from a file; anything outside is refused as bad input.
inline constexpr int kAudioMaxClipSeconds = 600;
inline constexpr int kAudioMaxFileChannels = 8;
inline constexpr int kAudioMinFileRate = 8000;
inline constexpr int kAudioMaxFileRate = 192000;

} // namespace engine
