/*
 * Starting the mark plays its sound once and launches a routine that waits out m_lifeTimeDuration,
 * then destroys the whole game object, so whoever spawns it need not remove it.
 */
#include "app/games/puzzles/spot_difference/NegativeIconScript.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::SpotTheDifference {

ENGINE_REGISTER(NegativeIconScript)

void NegativeIconScript::OnStarted() {
    engine::Component::OnStarted();
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::SFX_NEGATIVE);
    StartRoutine(LiveCO());
}

engine::Routine NegativeIconScript::LiveCO() {
    co_await engine::WaitSeconds(m_lifeTimeDuration);
    engine::Destroy(&GetGameObject());
}

} // namespace Pemlo::SpotTheDifference
