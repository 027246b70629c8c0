/*
 * Turns cues from the jeep's animations into game actions: the arrival unlocks the vacuum head's
 * rotation and starts the hover loop, leaving swaps that loop for the departure sound, and a last
 * cue deactivates the object.
 */
#include "app/games/physics/cleanup/DrimmelAnimationEvents.h"

#include "app/games/physics/cleanup/VacuumHeadScript.h"
#include "engine/core/GameObject.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::CleanUp {

ENGINE_REGISTER(DrimmelAnimationEvents)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

void DrimmelAnimationEvents::SetObjectInactive() {
    GetGameObject().SetActive(false);
}

void DrimmelAnimationEvents::EnableVacuumHeadInteraction() {
    if (m_vacuumHeadScript) {
        m_vacuumHeadScript->SetCanRotate(true);
    }
    // Outside the check on purpose of order: the hover loop starts even when no head is assigned.
    PlayJeepHoverLoopSFX();
}

void DrimmelAnimationEvents::PlayJeepHoverLoopSFX() {
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().PlayLoopSingleSource(EAudioClip::SFX_CLEANUP_JEEP_LOOP);
    }
}

void DrimmelAnimationEvents::PlayJeepHoverOutSFX() {
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().StopLoopSingleSource(EAudioClip::SFX_CLEANUP_JEEP_LOOP);
        AudioHandler::GetInstance().Play(EAudioClip::SFX_CLEANUP_JEEP_OUT);
    }
}

} // namespace Pemlo::CleanUp
