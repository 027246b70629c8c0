#pragma once

#include "framework/ui/AButton.h"

#include <string>

namespace Pemlo {

// The return button of every game scene: back to the main menu behind the transition panel.
class ButtonReturnMainMenu : public Kavri::AButton {
    ENGINE_OBJECT(ButtonReturnMainMenu, Kavri::AButton, "Pemlo::ButtonReturnMainMenu")
public:
    static constexpr const char* kMainMenuScene = "Scene_MainMenu";

    ButtonReturnMainMenu() = default;

    // Loads `sceneName` behind the transition panel, then plays the back sound over the fade.
    static void ReturnTo(const std::string& sceneName);

protected:
    void PressCommand() override;
};

} // namespace Pemlo
