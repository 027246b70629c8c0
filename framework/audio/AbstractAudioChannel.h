#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Kavri::AudioManager {

// A group of audio sources on the audio object that share one volume.
class AbstractAudioChannel {
public:
    explicit AbstractAudioChannel(float volume);
    virtual ~AbstractAudioChannel() = default;

    float volume() const { return *_volume; }
    // Clamped to 0..1.
    void setVolume(float value);

    virtual void OnVolumeChange(float newVolume) = 0;
    virtual engine::AudioSource* Play(const std::shared_ptr<engine::AudioClip>& clip,
                                      float fadeTime) = 0;
    virtual void Pause(float fadeTime) = 0;
    virtual void UnPause(float fadeTime) = 0;
    virtual void StopAll() = 0;
    virtual bool CanPause() const = 0;
    virtual engine::AudioSource* Reserve(const std::shared_ptr<engine::AudioClip>& clip) = 0;
    virtual void Return(engine::AudioSource* source) = 0;

    // The live sources of the channel.
    std::vector<engine::AudioSource*> Sources() const;

protected:
    virtual engine::AudioSource* GetSource() = 0;
    // A new source on the audio object, owned by this channel from now on.
    engine::AudioSource* AddSource();
    // Fades a source's volume from `fromShare` to `toShare` of the channel's volume, read at each
    // step, so a volume change during a fade holds when it ends; `target` is read at each step.
    engine::TweenHandle FadeVolume(float fromShare, float toShare, float seconds,
                                   std::function<engine::AudioSource*()> target,
                                   std::function<void()> done = {});
    // The source's volume as a share of the channel's.
    float CurrentShare(const engine::AudioSource& source) const;

    std::vector<engine::Ref<engine::AudioSource>> sources;

private:
    // Shared with running fades, which may outlive the channel by a step.
    std::shared_ptr<float> _volume;
};

} // namespace Kavri::AudioManager
