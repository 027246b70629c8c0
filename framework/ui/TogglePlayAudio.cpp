/*
 * Finds the toggle on its own game object at creation, listens to it until destruction, and plays
 * the on or off clip at each change.
 */
#include "framework/ui/TogglePlayAudio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioHandler.h"

namespace Kavri {

ENGINE_REGISTER(TogglePlayAudio)

void TogglePlayAudio::OnCreated() {
    ARectTransform::OnCreated();
    m_toggle = GetGameObject().GetComponent<engine::Toggle>();
    if (!m_toggle) {
        engine::Log::WarningF("TogglePlayAudio on '{}' has no toggle", GetGameObject().Name());
        return;
    }
    // The callback holds a Ref and checks it at each call, so a change arriving after this
    // component is gone does nothing.
    engine::Ref<TogglePlayAudio> self(this);
    m_valueListener.Listen(*m_toggle, [self](bool on) {
        if (TogglePlayAudio* player = self.Get()) {
            player->OnValueChanged(on);
        }
    });
}

void TogglePlayAudio::OnDestroyed() {
    m_valueListener.Stop();
    ARectTransform::OnDestroyed();
}

void TogglePlayAudio::OnValueChanged(bool on) {
    AudioManager::AudioHandler::GetInstance().Play(on ? m_onAudioClip : m_offAudioClip, m_fadeTime);
}

} // namespace Kavri
