#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

#include <functional>
#include <map>
#include <span>
#include <vector>

union SDL_Event;

namespace engine {

// What the output side of SDL reported; delivered on the main thread.
struct AudioDeviceChange {
    // An output device appeared (true) or went away (false).
    bool added = false;
    // The device we played on went away and the default output was opened in its place.
    bool reopened = false;
};

// The process's audio: one mixer, and SDL's output device when there is a real one.
// With SDL's dummy driver, without any device, or with the setting audio.clock=loop, nothing
// pulls from the mixer on its own: the frame loop advances it through Update, so headless runs
// are exact and repeatable.
class AudioSystem {
public:
    using DeviceChangeHandler = std::function<void(const AudioDeviceChange&)>;
    using OutputTap = std::function<void(std::span<const float>)>;
    // The longest step Update mixes; a longer stall skips the rest.
    static constexpr double kMaxUpdateSeconds = 1.0;

    static AudioSystem& Instance();

    // Initialises SDL's audio (reference-counted by SDL). Safe to call again. With
    // `loopClock` (headless apps) no device is opened whatever the driver.
    void Start(bool loopClock = false);
    void Shutdown();
    bool IsStarted() const { return m_started; }
    // False when the loop clocks the mixer.
    bool HasDevice() const { return m_device.IsOpen(); }

    // Called once per frame with the frame's unscaled time.
    void Update(double deltaSeconds);
    // Fed by the event pump; answers whether the event was an audio device event.
    bool HandleEvent(const SDL_Event& event);
    // Answers an id for Unsubscribe. A delivery under way calls the handlers it began with.
    int SubscribeDeviceChange(DeviceChangeHandler handler);
    void UnsubscribeDeviceChange(int id);

    AudioMixer& Mixer() { return m_mixer; }
    // Spectrum of what one voice plays now: see AudioSpectrum for bins and magnitudes.
    bool GetSpectrum(VoiceId voice, std::span<float> bins) const;
    // Sees every block the loop clock mixes (tests listen to the output here).
    void SetOutputTap(OutputTap tap) { m_tap = std::move(tap); }

private:
    AudioSystem() = default;
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static bool WantsLoopClock();
    void MixForLoop(long long frames);
    void Notify(const AudioDeviceChange& change);

    // Declared before the device so the device closes first.
    AudioMixer m_mixer;
    AudioDevice m_device{m_mixer};
    bool m_started = false;
    bool m_sdlAudioInitialised = false;
    double m_pendingFrames = 0.0;
    std::vector<float> m_buffer;
    OutputTap m_tap;
    std::shared_ptr<const std::map<int, DeviceChangeHandler>> m_handlers =
        std::make_shared<std::map<int, DeviceChangeHandler>>();
    int m_nextHandlerId = 1;
};

} // namespace engine
