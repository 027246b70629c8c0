#pragma once

#include "engine/audio/AudioClip.h"
#include "framework/audio/EAudioChannel.h"
#include "framework/runtime/SO_Loadable.h"

#include <memory>
#include <string>
#include <vector>

namespace Kavri::AudioManager {

struct AudioChannelList {
    ENGINE_RECORD(AudioChannelList, "Kavri::AudioManager::AudioChannelList")
    std::string channelName;
    EAudioChannelType type = EAudioChannelType::MULTI_SOURCE;
    ENGINE_FIELDS(channelName, type)
};

struct SingleAudioClip {
    ENGINE_RECORD(SingleAudioClip, "Kavri::AudioManager::SingleAudioClip")
    std::string name;
    std::shared_ptr<engine::AudioClip> clip;
    EAudioChannel channel = EAudioChannel::None;
    ENGINE_FIELDS(name, clip, channel)
};

// The clip table: each clip id's clip and channel, and the channels' kinds.
class SO_AudioClips : public SO_Loadable<SO_AudioClips> {
    ENGINE_OBJECT(SO_AudioClips, SO_Loadable<SO_AudioClips>, "Kavri::AudioManager::SO_AudioClips")
public:
    std::vector<AudioChannelList> channelList;
    std::vector<SingleAudioClip> clipList;
    // Where the two enumerations come from; not used at run time.
    std::string channelEnumFile;
    std::string clipsEnumFile;

protected:
    void Initialize() override {}
    void UnInitialize() override {}

private:
    ENGINE_FIELDS(channelList, clipList, channelEnumFile, clipsEnumFile)
};

} // namespace Kavri::AudioManager
