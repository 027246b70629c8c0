/*
 * Pairs a material with three clips, one for each EAudioType value; playAudio picks by action
 * alone and does not look at materialType, so choosing the record that fits the material is up to
 * the caller.
 */
#pragma once

#include "app/games/creative/dressup/EClothingCategory.h"
#include "engine/core/Reflection.h"
#include "framework/audio/EAudioClip.h"

namespace Pemlo::DressUp {

// The pick-up, equip and discard sounds of one material.
struct SMaterialAudio {
    ENGINE_RECORD(SMaterialAudio, "Pemlo::DressUp::SMaterialAudio")
    EMaterialType materialType = EMaterialType::NONE;
    // A clip that is not set plays BUTTON_SELECT.
    Kavri::AudioManager::EAudioClip pickupSFX = Kavri::AudioManager::EAudioClip::BUTTON_SELECT;
    Kavri::AudioManager::EAudioClip equipSFX = Kavri::AudioManager::EAudioClip::BUTTON_SELECT;
    Kavri::AudioManager::EAudioClip discardSFX = Kavri::AudioManager::EAudioClip::BUTTON_SELECT;

    void playAudio(EAudioType audioType) const;

    ENGINE_FIELDS(materialType, pickupSFX, equipSFX, discardSFX)
};

} // namespace Pemlo::DressUp
