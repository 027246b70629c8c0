/*
 * Routes sound requests by clip id to the channel that the clip table names for each clip.
 * Initialize builds one channel object per table row and a map of clip entries, then applies the
 * saved volumes; the play, pause and volume calls look up those maps and hand the work to the
 * channel. Looped clips take a separate path that needs a SingleSourceChannel, because it asks
 * which source holds a clip. Positioned sounds bypass the channels and use a pool of their own
 * objects. The volume provider has to be set before Initialize runs, since it is read there once.
 */
#include "framework/audio/AudioHandler.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Startup.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "framework/audio/MultiSourceChannel.h"
#include "framework/audio/SingleSourceChannel.h"

namespace Kavri::AudioManager {
namespace {

// The provider sits in a function-local static, so it is built on first use and can be set during
// static start-up, before an AudioHandler exists.
std::function<ISavedAudioVolumes*()>& VolumeProvider() {
    static std::function<ISavedAudioVolumes*()> provider;
    return provider;
}

engine::GameObject* CreatePersistentObject(const char* name) {
    auto object = std::make_unique<engine::GameObject>(name);
    engine::GameObject* raw = object.get();
    // The scene takes ownership here, so the raw pointer is taken before the move and stays usable
    // while the scene keeps the object.
    engine::SceneManager::Get().PersistentScene().AddRoot(std::move(object));
    return raw;
}

std::unique_ptr<AbstractAudioChannel> MakeChannel(EAudioChannelType type) {
    switch (type) {
    case EAudioChannelType::SINGLE_SOURCE_NO_LOOP:
        return std::make_unique<SingleSourceChannel>(false, 1.0f);
    case EAudioChannelType::SINGLE_SOURCE_LOOP:
        return std::make_unique<SingleSourceChannel>(true, 1.0f);
    case EAudioChannelType::MULTI_SOURCE:
        return std::make_unique<MultiSourceChannel>(1.0f);
    }
    // Reached when the table holds a number that matches no enumerator, since the switch has no
    // default; such a row still gets a working pool channel at volume 1.
    return std::make_unique<MultiSourceChannel>(1.0f);
}

} // namespace

void AudioHandler::SetSavedVolumes(std::function<ISavedAudioVolumes*()> provider) {
    VolumeProvider() = std::move(provider);
}

void AudioHandler::InitBeforeSceneLoad() {
    LoadAndInitInstance();
}

ENGINE_STARTUP_HOOK(engine::StartupPhase::BeforeSceneLoad, "Kavri::AudioManager::AudioHandler",
                    AudioHandler::InitBeforeSceneLoad)

void AudioHandler::Initialize() {
    // Both maps are emptied first, so a repeated Initialize leaves no entries from an earlier
    // table.
    m_channelsDictionary.clear();
    m_clipsDictionary.clear();
    // GetAudioSource adds sources to this object and returns null without it, so it is created
    // before the channels.
    audioInSceneInstance = engine::Ref<engine::GameObject>(CreatePersistentObject(kObjectName));
    if (auto table = SO_AudioClips::GetInstance()) {
        // Channel ids start at 1 because 0 is None: row 0 becomes BGM and row 2 becomes VOICE.
        // Clip ids below start at 0, so row 0 is clip 0. Reordering table rows therefore changes
        // what an id refers to.
        for (std::size_t i = 0; i < table->channelList.size(); ++i) {
            m_channelsDictionary[static_cast<EAudioChannel>(i + 1)] =
                MakeChannel(table->channelList[i].type);
        }
        for (std::size_t k = 0; k < table->clipList.size(); ++k) {
            m_clipsDictionary[static_cast<EAudioClip>(k)] = table->clipList[k];
        }
    }
    // Without a clip table there are no channels to give the saved volumes to.
    ISavedAudioVolumes* saved =
        VolumeProvider() && !m_channelsDictionary.empty() ? VolumeProvider()() : nullptr;
    // The provider may return null, in which case the channels keep the 1.0 that MakeChannel gave
    // them.
    if (saved) {
        // The loop channel always starts at full volume.
        const std::pair<EAudioChannel, float> volumes[] = {
            {EAudioChannel::VOICE, saved->voiceoverVolume()},
            {EAudioChannel::SFX, saved->sfxVolume()},
            {EAudioChannel::BGM, saved->bgmVolume()}};
        // Channel is used rather than FindChannel, so a table with fewer rows skips the absent
        // channel without logging an error.
        for (const auto& [channel, volume] : volumes) {
            if (AbstractAudioChannel* found = Channel(channel)) {
                found->setVolume(engine::Mathf::Clamp01(volume));
            }
        }
    }
    // The callback captures this, so the subscription has to be dropped in UnInitialize before the
    // handler goes away.
    m_deviceSubscription = engine::AudioSystem::Instance().SubscribeDeviceChange(
        [this](const engine::AudioDeviceChange&) { OnAudioDeviceChanged(); });
}

void AudioHandler::UnInitialize() {
    engine::AudioSystem::Instance().UnsubscribeDeviceChange(m_deviceSubscription);
    m_deviceSubscription = 0;
    m_channelsDictionary.clear();
    m_clipsDictionary.clear();
}

// Logging lookup: a missing channel is reported and gives null. Channel does the same search
// silently, for callers to whom absence is normal or who report it themselves.
AbstractAudioChannel* AudioHandler::FindChannel(EAudioChannel channel) {
    auto it = m_channelsDictionary.find(channel);
    if (it == m_channelsDictionary.end()) {
        engine::Log::Error(std::string("[AudioManager] Channel not found - ") +
                           AudioChannelName(channel));
        return nullptr;
    }
    return it->second.get();
}

// Adds a second log line, after the one from FindChannel, that says how to repair a mismatch
// between the enumeration and the table.
AbstractAudioChannel* AudioHandler::ChannelForPlay(EAudioChannel channel) {
    AbstractAudioChannel* found = FindChannel(channel);
    if (!found) {
        engine::Log::Error(std::string("[AudioManager] Invalid channel ") +
                           AudioChannelName(channel) +
                           ": regenerate the channel enumeration from the clip table");
    }
    return found;
}

AbstractAudioChannel* AudioHandler::Channel(EAudioChannel channel) {
    auto it = m_channelsDictionary.find(channel);
    return it == m_channelsDictionary.end() ? nullptr : it->second.get();
}

// The result points into the map, so it holds until Initialize or UnInitialize clears it; don't
// keep it across those calls. The numeric id is logged too, since an id outside the enumeration
// has no useful name.
const SingleAudioClip* AudioHandler::Clip(EAudioClip clip) {
    auto it = m_clipsDictionary.find(clip);
    if (it == m_clipsDictionary.end()) {
        engine::Log::ErrorF("[AudioManager] Invalid clip {} ({}): regenerate the clip enumeration "
                            "from the clip table",
                            AudioClipName(clip), static_cast<int>(clip));
        return nullptr;
    }
    return &it->second;
}

// An entry whose clip is null still reaches the channel, where Play returns without starting
// anything.
void AudioHandler::Play(EAudioClip clipEnum, float fadeTime) {
    if (const SingleAudioClip* entry = Clip(clipEnum)) {
        Play(entry->clip, entry->channel, fadeTime);
    }
}

void AudioHandler::Play(const std::shared_ptr<engine::AudioClip>& clip, EAudioChannel channel,
                        float fadeTime) {
    if (AbstractAudioChannel* target = ChannelForPlay(channel)) {
        target->Play(clip, fadeTime);
    }
}

// Plays on a pooled object placed at worldPos. These sources belong to no channel, so Pause,
// StopChannel and SetChannelVolume don't reach them.
void AudioHandler::Play3D(EAudioClip clipEnum, const engine::Vector3& worldPos, float fadeTime) {
    const SingleAudioClip* entry = Clip(clipEnum);
    if (!entry || !entry->clip) {
        return;
    }
    engine::GameObject* holder = nullptr;
    // Takes the first pooled object whose source is idle. The Ref gives null for an object that
    // has been destroyed, and such entries are passed over.
    for (const auto& pooled : m_sound3DPool) {
        if (engine::GameObject* object = pooled.Get()) {
            auto* source = object->GetComponent<engine::AudioSource>();
            if (source && !source->IsPlaying()) {
                holder = object;
                break;
            }
        }
    }
    // The pool grows only when no idle object is found: with three sounds still playing, a fourth
    // request adds a fourth object, which later calls can reuse.
    if (!holder) {
        holder = CreatePersistentObject("3DAudioSource");
        holder->AddComponent<engine::AudioSource>();
        m_sound3DPool.emplace_back(holder);
    }
    holder->GetTransform().SetPosition(worldPos);
    auto* source = holder->GetComponent<engine::AudioSource>();
    source->SetClip(entry->clip);
    source->SetVolume(fadeTime > 0.0f ? 0.0f : GetChannelVolume(entry->channel));
    source->Play();
}

void AudioHandler::Pause(EAudioChannel channel, float fadeTime) {
    if (AbstractAudioChannel* target = ChannelForPlay(channel)) {
        target->Pause(fadeTime);
    }
}

void AudioHandler::UnPause(EAudioChannel channel, float fadeTime) {
    if (AbstractAudioChannel* target = ChannelForPlay(channel)) {
        target->UnPause(fadeTime);
    }
}

void AudioHandler::StopChannel(EAudioChannel channel) {
    if (AbstractAudioChannel* target = ChannelForPlay(channel)) {
        target->StopAll();
    }
}

// Tries three cases in order: resume a paused source that holds the clip, resume the active source
// if it holds the clip, or start the clip afresh. The order matters because
// SingleSourceChannel::Play refuses a clip that the active source already holds.
void AudioHandler::PlayLoopSingleSource(EAudioClip clipEnum, float fadeTime) {
    const SingleAudioClip* entry = Clip(clipEnum);
    if (!entry) {
        return;
    }
    auto* channel = dynamic_cast<SingleSourceChannel*>(Channel(entry->channel));
    if (!channel) {
        engine::Log::Error("[AudioManager] This function only works for single source channel");
        return;
    }
    // The source that already holds this clip resumes; any other play starts it afresh.
    if (engine::AudioSource* holder = channel->SourceWithClip(entry->clip);
        holder && holder->IsPaused()) {
        // UnPause acts on the active source, so the holder has to be made active first or a
        // different clip would resume.
        channel->SetActiveSource(holder);
        channel->UnPause(fadeTime);
        return;
    }
    if (engine::AudioSource* active = channel->activeSource();
        active && active->Clip() == entry->clip) {
        // This also covers a clip still fading out: UnPause cancels the pending pause and brings
        // the volume back up from its current level.
        channel->UnPause(fadeTime);
        return;
    }
    channel->Play(entry->clip, fadeTime);
}

// Shared lookup for pausing and stopping a loop by clip id. onOtherSource receives a single source
// that is not active, while onChannel receives the whole channel. The template can be defined here
// because its callers are in this file.
template <typename OnOtherSource, typename OnChannel>
void AudioHandler::ForLoopClip(EAudioClip clipEnum, OnOtherSource onOtherSource,
                               OnChannel onChannel) {
    const SingleAudioClip* entry = Clip(clipEnum);
    if (!entry) {
        return;
    }
    auto* channel = dynamic_cast<SingleSourceChannel*>(Channel(entry->channel));
    if (!channel) {
        return; // only single-source channels have loops to act on
    }
    // A source other than the active one that still holds the clip is acted on alone.
    engine::AudioSource* holder = channel->SourceWithClip(entry->clip);
    if (holder && holder != channel->activeSource()) {
        onOtherSource(*holder);
        return;
    }
    onChannel(*channel);
}

// The fade applies when the channel itself is paused; a non-active source that holds the clip is
// paused at once.
void AudioHandler::PauseLoopSingleSource(EAudioClip clipEnum, float fadeTime) {
    ForLoopClip(
        clipEnum, [](engine::AudioSource& source) { source.Pause(); },
        [fadeTime](SingleSourceChannel& channel) { channel.Pause(fadeTime); });
}

void AudioHandler::StopLoopSingleSource(EAudioClip clipEnum) {
    ForLoopClip(
        clipEnum, [](engine::AudioSource& source) { source.Stop(); },
        [](SingleSourceChannel& channel) { channel.StopAll(); });
}

// A missing channel logs an error and reads as 0, so a caller can't tell it from a muted one by
// the value alone.
float AudioHandler::GetChannelVolume(EAudioChannel channel) {
    AbstractAudioChannel* found = FindChannel(channel);
    return found ? found->volume() : 0.0f;
}

void AudioHandler::SetChannelVolume(EAudioChannel channel, float volume) {
    if (AbstractAudioChannel* found = FindChannel(channel)) {
        found->setVolume(volume);
    }
}

// Searches the map directly instead of through Clip, so an unknown id gives false without an error
// in the log. A clip on a channel that is not single-source gives false as well.
bool AudioHandler::CheckAudioSourcePlaying(EAudioClip audioClip) {
    auto it = m_clipsDictionary.find(audioClip);
    if (it == m_clipsDictionary.end()) {
        return false;
    }
    auto* channel = dynamic_cast<SingleSourceChannel*>(Channel(it->second.channel));
    engine::AudioSource* active = channel ? channel->activeSource() : nullptr;
    return active && active->Clip() == it->second.clip;
}

// An unknown id and an entry without a clip both give 0, so check for that before dividing by the
// result.
float AudioHandler::GetAudioLength(EAudioClip audioClip) {
    auto it = m_clipsDictionary.find(audioClip);
    if (it == m_clipsDictionary.end() || !it->second.clip) {
        return 0.0f;
    }
    return static_cast<float>(it->second.clip->Length());
}

engine::AudioSource* AudioHandler::GetAudio(EAudioClip clip) {
    auto it = m_clipsDictionary.find(clip);
    engine::GameObject* object = audioInSceneInstance.Get();
    if (it == m_clipsDictionary.end() || !object) {
        return nullptr;
    }
    // Returns the first match, so when a clip plays on several sources at once the others are not
    // reported. Pooled 3D sources sit on other objects and are not searched.
    for (engine::AudioSource* source : object->GetComponents<engine::AudioSource>()) {
        if (source->Clip() == it->second.clip) {
            return source;
        }
    }
    return nullptr;
}

// Each call adds another component and nothing here removes it, so callers should keep and reuse
// what they get.
engine::AudioSource* AudioHandler::GetAudioSource() {
    engine::GameObject* object = audioInSceneInstance.Get();
    return object ? object->AddComponent<engine::AudioSource>() : nullptr;
}

void AudioHandler::OnAudioDeviceChanged() {
    engine::GameObject* object = audioInSceneInstance.Get();
    if (!object) {
        return;
    }
    // Restarts playing loops after an output device change; sources that don't loop are left
    // alone.
    for (engine::AudioSource* source : object->GetComponents<engine::AudioSource>()) {
        if (!source->Loop()) {
            continue;
        }
        if (source->IsPlaying()) {
            source->Play(); // from the beginning
        } else {
            source->UnPause();
        }
    }
}

} // namespace Kavri::AudioManager
