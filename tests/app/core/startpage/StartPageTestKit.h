#pragma once

// What the start page's tests share: the real start page over the build's data, with a clip
// table whose two pieces of music (start page, theme) play on the looping music channel.

#include "app/core/startpage/StartPageHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/services/ServicesTestKit.h"
#include "framework/audio/AudioHandler.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/app/core/kit/KitTestSupport.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Pemlo::test {

inline constexpr const char* kMusicChannelClips[] = {"BGM_START_SCREEN", "THEMESONG"};

// Every clip id with a short tone; the two pieces of music on "BGM", the rest on "SFX".
inline void WriteMusicClipTable(const std::filesystem::path& root) {
    using Kavri::AudioManager::EAudioClip;
    WriteFile(root / "testclips/sound.wav", ToneWav(0));
    WriteFile(root / "testclips/start.wav", ToneWav(40));
    WriteFile(root / "testclips/theme.wav", ToneWav(80));
    std::string clips;
    for (int id = 0; id < Kavri::AudioManager::kAudioClipCount; ++id) {
        const std::string name = Kavri::AudioManager::AudioClipName(static_cast<EAudioClip>(id));
        std::string file = "testclips/sound.wav";
        std::string channel = "SFX";
        if (name == "BGM_START_SCREEN") {
            file = "testclips/start.wav";
            channel = "BGM";
        } else if (name == "THEMESONG") {
            file = "testclips/theme.wav";
            channel = "BGM";
        }
        clips += fmt::format(R"({}{{ "name": "{}", "clip": "{}", "channel": "{}" }})",
                             clips.empty() ? "" : ", ", name, file, channel);
    }
    WriteFile(root / "assets/SO_AudioClips.json",
              R"({ "class": "Kavri::AudioManager::SO_AudioClips", "name": "SO_AudioClips",
      "fields": { "channelList": [ { "channelName": "BGM", "type": "SINGLE_SOURCE_LOOP" },
                                   { "channelName": "SFX", "type": "MULTI_SOURCE" } ],
                  "clipList": [ )" +
                  clips + " ] } }");
}

// The app's resources with the real start page and main menu, and the music table above.
class StartPageResources : public AppResources {
public:
    StartPageResources()
        : AppResources(
              {{"Scene_Base", EmptyScene()},
               {"Scene_StartPage", ReadFile(BuildDataFolder() / "scenes/Scene_StartPage.json")},
               {"Scene_MainMenu", ReadFile(BuildDataFolder() / "scenes/Scene_MainMenu.json")}}) {
        WriteMusicClipTable(Path());
    }
};

// The source playing a clip of the audio handler, or null.
inline engine::AudioSource* PlayingSource(Kavri::AudioManager::EAudioClip clip) {
    engine::AudioSource* source = Kavri::AudioManager::AudioHandler::GetInstance().GetAudio(clip);
    return source && source->IsPlaying() ? source : nullptr;
}

// The names of the start page's world groups that are active.
inline std::vector<std::string> ActiveWorlds() {
    std::vector<std::string> active;
    StartPageHandler* handler = StartPageHandler::GetInstance();
    if (!handler) {
        return active;
    }
    for (std::size_t i = 0; i < handler->GetTransform().ChildCount(); ++i) {
        engine::GameObject& world = handler->GetTransform().GetChild(i)->GetGameObject();
        if (world.ActiveSelf()) {
            active.push_back(world.Name());
        }
    }
    return active;
}

} // namespace Pemlo::test
