/*
 * A press first hands the configured scene to the loading panel, then plays the menu-play sound
 * through the shared audio handler.
 */
#include "app/games/physics/balance_bridge/BalancingSceneButton.h"

#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::Balancing {

ENGINE_REGISTER(BalancingSceneButton)

void BalancingSceneButton::PressCommand() {
    SceneTransitionLoadingPanel::LoadSceneAsyncContent(m_scene);
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::BUTTON_MENU_PLAY, 0.0f);
}

} // namespace Pemlo::Balancing
