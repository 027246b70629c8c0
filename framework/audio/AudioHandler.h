#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/audio/AbstractAudioChannel.h"
#include "framework/audio/EAudioChannel.h"
#include "framework/audio/EAudioClip.h"
#include "framework/audio/ISavedAudioVolumes.h"
#include "framework/audio/SO_AudioClips.h"
#include "framework/runtime/Singleton.h"

#include <functional>
#include <map>
#include <memory>

namespace Kavri::AudioManager {

class SingleSourceChannel;

// Plays every sound of the app by clip id on the channel the clip table gives it. All sources
// live on the persistent object "AudioHandlerSceneInstance".
class AudioHandler : public Singleton<AudioHandler> {
public:
    static constexpr const char* kObjectName = "AudioHandlerSceneInstance";

    // Where the saved volumes come from (the app's save record); without one they are 1.
    static void SetSavedVolumes(std::function<ISavedAudioVolumes*()> provider);
    static void InitBeforeSceneLoad();

    void Play(EAudioClip clipEnum, float fadeTime = 0.0f);
    void Play(const std::shared_ptr<engine::AudioClip>& clip, EAudioChannel channel,
              float fadeTime = 0.0f);
    void Play3D(EAudioClip clipEnum, const engine::Vector3& worldPos, float fadeTime = 0.0f);
    void Pause(EAudioChannel channel, float fadeTime = 0.0f);
    void UnPause(EAudioChannel channel, float fadeTime = 0.0f);
    void StopChannel(EAudioChannel channel);
    void PlayLoopSingleSource(EAudioClip clipEnum, float fadeTime = 0.0f);
    void PauseLoopSingleSource(EAudioClip clipEnum, float fadeTime = 0.0f);
    void StopLoopSingleSource(EAudioClip clipEnum);
    float GetChannelVolume(EAudioChannel channel);
    void SetChannelVolume(EAudioChannel channel, float volume);
    bool CheckAudioSourcePlaying(EAudioClip audioClip);
    float GetAudioLength(EAudioClip audioClip);
    engine::AudioSource* GetAudio(EAudioClip clip);
    // A new source on the audio object (the channels' sources).
    engine::AudioSource* GetAudioSource();

    AbstractAudioChannel* Channel(EAudioChannel channel);
    const SingleAudioClip* Clip(EAudioClip clip);

    engine::Ref<engine::GameObject> audioInSceneInstance;

protected:
    void Initialize() override;
    void UnInitialize() override;

private:
    AbstractAudioChannel* FindChannel(EAudioChannel channel);
    AbstractAudioChannel* ChannelForPlay(EAudioChannel channel);
    void OnAudioDeviceChanged();
    template <typename OnOtherSource, typename OnChannel>
    void ForLoopClip(EAudioClip clipEnum, OnOtherSource onOtherSource, OnChannel onChannel);

    std::map<EAudioChannel, std::unique_ptr<AbstractAudioChannel>> m_channelsDictionary;
    std::map<EAudioClip, SingleAudioClip> m_clipsDictionary;
    std::vector<engine::Ref<engine::GameObject>> m_sound3DPool;
    int m_deviceSubscription = 0;
};

} // namespace Kavri::AudioManager
