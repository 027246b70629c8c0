#pragma once

#include <cstdint>

namespace engine {

class AudioMixer;

// The system's default output through SDL, pulling float stereo from the mixer on SDL's audio
// thread. SDL converts to whatever the hardware wants.
class AudioDevice {
public:
    explicit AudioDevice(AudioMixer& mixer) : m_mixer(mixer) {}
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open();
    void Close();
    bool IsOpen() const { return m_id != 0; }
    // SDL's id of the open device, 0 when closed.
    std::uint32_t Id() const { return m_id; }

private:
    static void Pull(void* user, std::uint8_t* stream, int length);

    AudioMixer& m_mixer;
    std::uint32_t m_id = 0;
};

} // namespace engine
