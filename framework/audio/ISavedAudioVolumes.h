#pragma once

namespace Kavri::AudioManager {

// The three volumes the save record keeps; the app's save record provides them.
class ISavedAudioVolumes {
public:
    virtual ~ISavedAudioVolumes() = default;
    virtual float bgmVolume() = 0;
    virtual float sfxVolume() = 0;
    virtual float voiceoverVolume() = 0;
};

} // namespace Kavri::AudioManager
