/*
 * Opens an SDL playback device in the mixer's own sample format and lets SDL's audio thread pull
 * each block from the mixer, which must outlive the open device because the callback holds a raw
 * pointer to it.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr int kDeviceBufferFrames = 1024;

} // namespace

bool AudioDevice::Open() {
    Close();
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kAudioChannels;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &AudioDevice::Pull;
    wanted.userdata = &m_mixer;
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts, so the mixer always sees its own format.
    m_id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_id == 0) {
        Log::WarningF("Audio: no output device ({}); sound is silent", SDL_GetError());
        return false;
    }
    // SDL opens a device paused, so no block is pulled until this call.
    SDL_PauseAudioDevice(m_id, 0);
    return true;
}

void AudioDevice::Close() {
    if (m_id != 0) {
        SDL_CloseAudioDevice(m_id);
        m_id = 0;
    }
}

void AudioDevice::Pull(void* user, std::uint8_t* stream, int length) {
    // SDL gives the length in bytes: 8192 bytes at 8 per stereo float frame make 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * kAudioChannels);
    static_cast<AudioMixer*>(user)->Mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace engine
