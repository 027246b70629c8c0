/*
 * A button whose press plays one sound; the clip and its fade time are registered fields,
 * defaulting to the select sound without a fade.
 */
#pragma once

#include "framework/audio/EAudioClip.h"
#include "framework/ui/AButton.h"

namespace Pemlo {

class ButtonPlayAudio : public Kavri::AButton {
    ENGINE_OBJECT(ButtonPlayAudio, Kavri::AButton, "Pemlo::ButtonPlayAudio")
protected:
    void PressCommand() override;

private:
    Kavri::AudioManager::EAudioClip m_audioClip = Kavri::AudioManager::EAudioClip::BUTTON_SELECT;
    // Seconds.
    float m_fadeTime = 0.0f;
    ENGINE_FIELDS(m_audioClip, m_fadeTime)
};

} // namespace Pemlo
