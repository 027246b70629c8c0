#pragma once

#include "framework/ui/AButton.h"

namespace Kavri {

// Hides whichever menu is on top of the menu stack.
class ButtonHideTopMenu : public AButton {
    ENGINE_OBJECT(ButtonHideTopMenu, AButton, "Kavri::ButtonHideTopMenu")
public:
    ButtonHideTopMenu() = default;

protected:
    void PressCommand() override;
};

} // namespace Kavri
