#pragma once

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "framework/audio/EAudioClip.h"

#include <memory>
#include <string>

namespace Pemlo::GuessTheAnimal {

// One animal of the asset. Rounds refer to the asset's own records by address, so two animals
// with the same name are still two answers.
struct AnimalClass {
    ENGINE_RECORD(AnimalClass, "Pemlo::GuessTheAnimal::AnimalClass")
    // Also the suffix of the localisation term "AnimalSound/Animal/<AnimalName>".
    std::string AnimalName;
    Kavri::AudioManager::EAudioClip AnimalSFX = Kavri::AudioManager::EAudioClip::THEMESONG;
    // The animal's picture on its answer button.
    std::shared_ptr<engine::Sprite> AnimalSprite;
    ENGINE_FIELDS(AnimalName, AnimalSFX, AnimalSprite)
};

} // namespace Pemlo::GuessTheAnimal
