#pragma once

#include "engine/render/Sprite.h"
#include "engine/video/VideoClip.h"
#include "framework/audio/EAudioClip.h"

#include <memory>
#include <string>

namespace Pemlo::AnimalJournal {

// One animal as the journal shows it, made while loading. The pictures and the clip stay empty
// until their loads complete (and for good when a load failed).
struct AnimalInfoClass {
    std::string AnimalName;
    std::shared_ptr<engine::Sprite> AnimalImage;
    Kavri::AudioManager::EAudioClip AnimalSound = Kavri::AudioManager::EAudioClip::THEMESONG;
    float AnimalSoundDelay = 0.0f;
    std::string AnimalInfo;
    std::string AnimalHabitat;
    std::shared_ptr<engine::VideoClip> AnimalClip;
    std::shared_ptr<engine::Sprite> AnimalClipThumbnail;
    std::shared_ptr<engine::Sprite> AnimalSelectionThumbnail;
};

} // namespace Pemlo::AnimalJournal
