/*
 * Ties a slider to one channel's saved volume. OnCreated reads the level into the slider and then
 * listens; moves go through OnValueChanged into the save record's setters, and OnDestroyed takes
 * the listener off again.
 */
#include "app/core/parents/SliderVolumeAdjuster.h"

#include "app/core/save/SaveData_v01.h"
#include "engine/core/GameObject.h"

namespace Pemlo {

ENGINE_REGISTER(SliderVolumeAdjuster)

using Kavri::AudioManager::EAudioChannel;

float SliderVolumeAdjuster::GetVolumeLevel(EAudioChannel channel) {
    switch (channel) {
    case EAudioChannel::SFX:
        return SaveData_v01::GetInstance().sfxVolume();
    case EAudioChannel::BGM:
        return SaveData_v01::GetInstance().bgmVolume();
    default:
        return 1.0f;
    }
}

// Looked up on first use and kept; while none is found, the next call looks again.
engine::Slider* SliderVolumeAdjuster::slider() {
    if (!m_slider) {
        m_slider = engine::Ref<engine::Slider>(GetGameObject().GetComponent<engine::Slider>());
    }
    return m_slider.Get();
}

void SliderVolumeAdjuster::OnCreated() {
    ARectTransform::OnCreated();
    engine::Slider* control = slider();
    if (!control) {
        return;
    }
    // Set without notifying, so that placing the handle at the saved level is not taken for a move
    // and written back.
    control->SetValueWithoutNotify(GetVolumeLevel(m_audioChannel));
    m_listener = control->AddValueChangedListener(
        [self = engine::Ref<SliderVolumeAdjuster>(this)](float value) {
            if (self) {
                self->OnValueChanged(value);
            }
        });
}

void SliderVolumeAdjuster::OnDestroyed() {
    if (m_slider) {
        m_slider->RemoveValueChangedListener(m_listener);
    }
    ARectTransform::OnDestroyed();
}

void SliderVolumeAdjuster::OnValueChanged(float value) {
    // With the flag off the slider still starts at the saved level, but its moves change nothing
    // in the record.
    if (!m_saveValueToSaveData) {
        return;
    }
    switch (m_audioChannel) {
    case EAudioChannel::SFX:
        SaveData_v01::GetInstance().SetSFXVolume(value);
        break;
    case EAudioChannel::BGM:
        SaveData_v01::GetInstance().SetBGMVolume(value);
        break;
    default:
        break;
    }
}

} // namespace Pemlo
