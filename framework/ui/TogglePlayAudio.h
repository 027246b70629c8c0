/*
 * Ties a toggle's value to two authored clips, with the listener registered at creation and
 * removed at destruction.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "framework/audio/EAudioClip.h"
#include "framework/ui/ARectTransform.h"
#include "framework/ui/ToggleValueListener.h"

namespace Kavri {

// Plays one clip when its toggle switches on and another when it switches off.
class TogglePlayAudio : public ARectTransform {
    ENGINE_OBJECT(TogglePlayAudio, ARectTransform, "Kavri::TogglePlayAudio")
public:
    TogglePlayAudio() = default;

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnValueChanged(bool on);

    // Both clips start out the same, so on and off sound different only once the data sets them.
    AudioManager::EAudioClip m_onAudioClip = AudioManager::EAudioClip::THEMESONG;
    AudioManager::EAudioClip m_offAudioClip = AudioManager::EAudioClip::THEMESONG;
    float m_fadeTime = 0.0f;
    // Looked up at creation, not authored, hence its absence from the field list.
    engine::Ref<engine::Toggle> m_toggle;
    ToggleValueListener m_valueListener;

    ENGINE_FIELDS(m_onAudioClip, m_offAudioClip, m_fadeTime)
};

} // namespace Kavri
