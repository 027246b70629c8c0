#pragma once

#include "engine/core/Reflection.h"
#include "framework/audio/EAudioClip.h"
#include "framework/runtime/SO_Loadable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pemlo {

enum class EGameLanguageSoundType : std::int32_t {
    VICTORY_1 = 0,
    VICTORY_2 = 1,
    CHOOSE_LEVEL = 2,
    TRY_AGAIN = 3,
    EWW = 4,
    CHOOSE_CHARACTER = 5,
    COLOR_PICK = 6,
    CHOOSE_ANIMAL = 7,
    ANIMAL_SOUND_WHICH_ANIMAL = 8,
};
ENGINE_ENUM(EGameLanguageSoundType, VICTORY_1, VICTORY_2, CHOOSE_LEVEL, TRY_AGAIN, EWW,
            CHOOSE_CHARACTER, COLOR_PICK, CHOOSE_ANIMAL, ANIMAL_SOUND_WHICH_ANIMAL)

// One voice line of one language. (The record's name is spelled as the stored assets spell it.)
struct SGameLangaugeSoundContent {
    ENGINE_RECORD(SGameLangaugeSoundContent, "Pemlo::SGameLangaugeSoundContent")
    // A language name as the save record stores it: "English", "Spanish", "Indonesian",
    // "Portuguese".
    std::string language;
    Kavri::AudioManager::EAudioClip sound = Kavri::AudioManager::EAudioClip::THEMESONG;
    ENGINE_FIELDS(language, sound)
};

struct SGameLanguageSound {
    ENGINE_RECORD(SGameLanguageSound, "Pemlo::SGameLanguageSound")
    EGameLanguageSoundType type = EGameLanguageSoundType::VICTORY_1;
    std::vector<SGameLangaugeSoundContent> contents;
    ENGINE_FIELDS(type, contents)
};

// The games' spoken prompts and victory lines in each language (one built-in asset for the
// app's run). Every entry and content that matches plays; none matching is silence.
class SO_GameLanguageSoundVariation : public Kavri::SO_Loadable<SO_GameLanguageSoundVariation> {
    ENGINE_OBJECT(SO_GameLanguageSoundVariation, Kavri::SO_Loadable<SO_GameLanguageSoundVariation>,
                  "Pemlo::SO_GameLanguageSoundVariation")
public:
    SO_GameLanguageSoundVariation() = default;

    // Plays the lines of `type` in the saved language (exact, case-sensitive match).
    void PlayLanguageSpecificSound(EGameLanguageSoundType type);
    // One of the two victory lines, drawn at random.
    void PlayVictorySoundVariation();

    // The clips that `type` plays for `language`, in play order.
    std::vector<Kavri::AudioManager::EAudioClip> SoundsFor(EGameLanguageSoundType type,
                                                           const std::string& language) const;

protected:
    void Initialize() override {}
    void UnInitialize() override {}

private:
    std::vector<SGameLanguageSound> m_gameLanguageSounds;
    ENGINE_FIELDS(m_gameLanguageSounds)
};

} // namespace Pemlo
