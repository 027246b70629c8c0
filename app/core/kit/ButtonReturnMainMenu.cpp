/*
 * Requests the scene load with both fades on, then plays the back sound. ReturnTo is public and
 * static, so other code can leave the same way without a button.
 */
#include "app/core/kit/ButtonReturnMainMenu.h"

#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonReturnMainMenu)

void ButtonReturnMainMenu::ReturnTo(const std::string& sceneName) {
    SceneTransitionLoadingPanel::LoadSceneAsync(sceneName, true, true);
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::BUTTON_BACK, 0.0f);
}

void ButtonReturnMainMenu::PressCommand() {
    ReturnTo(kMainMenuScene);
}

} // namespace Pemlo
