#include "app/core/kit/ButtonReturnMainMenu.h"

#include "app/core/kit/AppSceneLoads.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo {

ENGINE_REGISTER(ButtonReturnMainMenu)

void ButtonReturnMainMenu::PressCommand() {
    // The load is asked for first, so the back sound plays over the fade.
    AppSceneLoads::LoadScene(kMainMenuScene, true, true);
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::BUTTON_BACK, 0.0f);
}

} // namespace Pemlo
