#pragma once

#include "app/core/catalog/AssetLabelReference.h"
#include "app/core/catalog/EMiniGame.h"
#include "app/core/catalog/EMiniGameStatusAvailability.h"
#include "engine/core/ContentRef.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "framework/audio/EAudioClip.h"

#include <memory>
#include <string>

namespace Pemlo {

// One entry of the main menu's catalogue, copied by value out of the catalogue asset. The empty
// record (every reference null, every number 0, type NONE) stands for "no such entry".
struct SMiniGameData {
    ENGINE_RECORD(SMiniGameData, "Pemlo::SMiniGameData")
    // The entry's name in the catalogue asset.
    std::string name;
    EMiniGame type = EMiniGame::NONE;
    EMiniGameStatusAvailability availability = EMiniGameStatusAvailability::NONE;
    // The game's icon (carousel start button, download row).
    std::shared_ptr<engine::Sprite> icon;
    // The carousel panel template, instantiated once per carousel slot.
    std::shared_ptr<engine::Template> panel;
    // The content pack that holds the game.
    AssetLabelReference assetLabel;
    // The game's scene inside its pack.
    engine::ContentRef sceneAssetReference;
    // Title voice-overs per language.
    Kavri::AudioManager::EAudioClip englishVO = Kavri::AudioManager::EAudioClip::THEMESONG;
    Kavri::AudioManager::EAudioClip spanishVO = Kavri::AudioManager::EAudioClip::THEMESONG;
    Kavri::AudioManager::EAudioClip indonesianVO = Kavri::AudioManager::EAudioClip::THEMESONG;
    Kavri::AudioManager::EAudioClip portugueseVO = Kavri::AudioManager::EAudioClip::THEMESONG;
    // Localisation terms of the title text (download row) and the title picture (carousel).
    std::string titleTextPath;
    std::string titleImagePath;
    ENGINE_FIELDS(name, type, availability, icon, panel, assetLabel, sceneAssetReference, englishVO,
                  spanishVO, indonesianVO, portugueseVO, titleTextPath, titleImagePath)
};

} // namespace Pemlo
