/*
 * Sets the start page up once, when its object is created: the music is changed first, then the
 * remote season string becomes a world and that world's group is switched on. The string passes
 * through one table and the world through a second, so a new season needs an entry in both.
 */
#include "app/core/startpage/StartPageHandler.h"

#include "app/core/services/RemoteConfigHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioHandler.h"

#include <array>
#include <utility>

namespace Pemlo {

ENGINE_REGISTER(StartPageHandler)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioChannel;
using Kavri::AudioManager::EAudioClip;

StartPageHandler::EWorld StartPageHandler::WorldFor(const std::string& seasonalBG) {
    static constexpr std::array<std::pair<const char*, EWorld>, 5> kSeasons{{
        {kWinter, EWorld::WINTER},
        {"cny", EWorld::CNY},
        {"easter", EWorld::EASTER},
        {"eid", EWorld::EID},
        {"halloween", EWorld::HALLOWEEN},
    }};
    for (const auto& [name, world] : kSeasons) {
        // Compared by content and case: "winter" matches, while "Winter" or an empty string ends
        // at the default world.
        if (seasonalBG == name) {
            return world;
        }
    }
    return EWorld::DEFAULT;
}

std::string StartPageHandler::SeasonalBG() {
    return RemoteConfigHandler::GetInstance().GetSeasonalBG();
}

void StartPageHandler::OnCreated() {
    SceneSingleton::OnCreated();
    AudioHandler& audio = AudioHandler::GetInstance();
    audio.Pause(EAudioChannel::BGM);
    audio.Play(EAudioClip::BGM_START_SCREEN, kMusicFadeIn);
    // The season is read at this moment only; a value that arrives later doesn't change the world.
    ShowWorld(WorldFor(SeasonalBG()));
}

void StartPageHandler::ShowWorld(EWorld world) {
    const std::array<std::pair<engine::Transform*, EWorld>, 6> groups{{
        {m_defaultGroupWorld.Get(), EWorld::DEFAULT},
        {m_winterGroupWorld.Get(), EWorld::WINTER},
        {m_cnyGroupWorld.Get(), EWorld::CNY},
        {m_easterGroupWorld.Get(), EWorld::EASTER},
        {m_eidGroupWorld.Get(), EWorld::EID},
        {m_halloweenGroupWorld.Get(), EWorld::HALLOWEEN},
    }};
    for (const auto& [group, which] : groups) {
        if (group) {
            // Groups are switched off as well as on, so it doesn't matter which ones the scene was
            // saved with.
            group->GetGameObject().SetActive(which == world);
        } else if (which == world) {
            engine::Log::ErrorF("[StartPage] world {} has no group: set it on {}",
                                static_cast<int>(world), GetGameObject().Name());
        }
    }
}

} // namespace Pemlo
