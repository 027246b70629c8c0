#pragma once

#include "framework/audio/AbstractAudioChannel.h"

namespace Kavri::AudioManager {

// Sound effects that overlap: a pool of sources that grows as needed.
class MultiSourceChannel : public AbstractAudioChannel {
public:
    explicit MultiSourceChannel(float volume);

    void OnVolumeChange(float newVolume) override;
    engine::AudioSource* Play(const std::shared_ptr<engine::AudioClip>& clip,
                              float fadeTime) override;
    void Pause(float fadeTime) override;
    void UnPause(float fadeTime) override;
    void StopAll() override;
    bool CanPause() const override;
    engine::AudioSource* Reserve(const std::shared_ptr<engine::AudioClip>& clip) override;
    void Return(engine::AudioSource* source) override;

    std::size_t PoolSize() const { return Sources().size(); }
    std::size_t ReservedCount() const;

protected:
    engine::AudioSource* GetSource() override;

private:
    // Cancels the running pause or resume fades; true when a pause was still fading out.
    bool CancelChannelFades();

    std::vector<engine::Ref<engine::AudioSource>> reservedSource;
    // The running pause or resume fades, one per source: a resume during a pause's fade cancels
    // the pauses that would land at its end, and the other way round.
    std::vector<engine::TweenHandle> m_channelFades;
    bool m_pauseFading = false;
};

} // namespace Kavri::AudioManager
