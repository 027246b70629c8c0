/*
 * Plays the sounds listed for a sound type in the language held in the save data. The victory call
 * picks one of two types, and SoundsFor then filters the table by type and language.
 */
#include "app/core/kit/SO_GameLanguageSoundVariation.h"

#include "app/core/save/SaveData_v01.h"
#include "engine/core/Random.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo {

ENGINE_REGISTER(SO_GameLanguageSoundVariation)

std::vector<Kavri::AudioManager::EAudioClip>
SO_GameLanguageSoundVariation::SoundsFor(EGameLanguageSoundType type,
                                         const std::string& language) const {
    std::vector<Kavri::AudioManager::EAudioClip> sounds;
    for (const SGameLanguageSound& entry : m_gameLanguageSounds) {
        if (entry.type != type) {
            continue;
        }
        for (const SGameLangaugeSoundContent& content : entry.contents) {
            // The match is exact, so "en" does not find an entry for "en-US".
            if (content.language == language) {
                sounds.push_back(content.sound);
            }
        }
    }
    return sounds;
}

void SO_GameLanguageSoundVariation::PlayLanguageSpecificSound(EGameLanguageSoundType type) {
    auto& audio = Kavri::AudioManager::AudioHandler::GetInstance();
    // Every match is started, not one chosen among them; with no match nothing plays.
    for (const auto sound : SoundsFor(type, SaveData_v01::GetInstance().gameLanguage())) {
        audio.Play(sound, 0.0f);
    }
}

void SO_GameLanguageSoundVariation::PlayVictorySoundVariation() {
    const int pick = engine::Random::Range(0, 2);
    // A pick of 1 gives VICTORY_2, any other value VICTORY_1.
    PlayLanguageSpecificSound(pick == 1 ? EGameLanguageSoundType::VICTORY_2
                                        : EGameLanguageSoundType::VICTORY_1);
}

} // namespace Pemlo
