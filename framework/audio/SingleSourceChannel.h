#pragma once

#include "framework/audio/AbstractAudioChannel.h"

namespace Kavri::AudioManager {

// Music, voice and loops: two sources, one of them the active one (the one last started).
class SingleSourceChannel : public AbstractAudioChannel {
public:
    SingleSourceChannel(bool isLooping, float volume);

    engine::AudioSource* activeSource() const { return m_activeSource.Get(); }
    void SetActiveSource(engine::AudioSource* source) { m_activeSource = engine::Ref(source); }
    // The channel's source whose clip is `clip`, or null.
    engine::AudioSource* SourceWithClip(const std::shared_ptr<engine::AudioClip>& clip) const;

    void OnVolumeChange(float newVolume) override;
    engine::AudioSource* Play(const std::shared_ptr<engine::AudioClip>& clip,
                              float fadeTime) override;
    void Pause(float fadeTime) override;
    void UnPause(float fadeTime) override;
    void StopAll() override;
    bool CanPause() const override { return static_cast<bool>(m_activeSource); }
    engine::AudioSource* Reserve(const std::shared_ptr<engine::AudioClip>& clip) override;
    void Return(engine::AudioSource* source) override;

protected:
    engine::AudioSource* GetSource() override;

private:
    engine::Ref<engine::AudioSource> m_activeSource;
    bool m_isLooping;
    // The running pause or resume fade: a resume during a pause's fade cancels the pause that
    // would land at its end, and the other way round.
    engine::TweenHandle m_pauseFade;
};

} // namespace Kavri::AudioManager
