#pragma once

namespace Kavri::AudioManager {

// The three volumes the save record keeps; the app's save record provides them.
class ISavedAudioVolumes {
public:
    virtual ~ISavedAudioVolumes() = default;
    virtual float bgmVolume() const = 0;
    virtual float sfxVolume() const = 0;
    virtual float voiceoverVolume() const = 0;
};

} // namespace Kavri::AudioManager
