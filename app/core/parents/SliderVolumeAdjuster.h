#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "framework/audio/EAudioChannel.h"
#include "framework/ui/ARectTransform.h"

namespace Pemlo {

// A volume slider: starts at the saved volume of its channel and applies every move at once.
// The record is written by whoever owns the slider (the settings tab, when it closes).
class SliderVolumeAdjuster : public Kavri::ARectTransform {
    ENGINE_OBJECT(SliderVolumeAdjuster, Kavri::ARectTransform, "Pemlo::SliderVolumeAdjuster")
public:
    SliderVolumeAdjuster() = default;

    // The saved sfxVolume for SFX, bgmVolume for BGM, 1 for any other channel.
    static float GetVolumeLevel(Kavri::AudioManager::EAudioChannel channel);

    engine::Slider* slider();

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnValueChanged(float value);

    Kavri::AudioManager::EAudioChannel m_audioChannel = Kavri::AudioManager::EAudioChannel::SFX;
    bool m_saveValueToSaveData = true;

    // Runtime state.
    engine::Ref<engine::Slider> m_slider;
    int m_listener = 0;

    ENGINE_FIELDS(m_audioChannel, m_saveValueToSaveData)
};

} // namespace Pemlo
