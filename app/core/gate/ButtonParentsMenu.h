#pragma once

#include "framework/ui/AButton.h"

namespace Pemlo {

// The parents'-area button of the app's screens: it shows the gate (target NONE).
class ButtonParentsMenu : public Kavri::AButton {
    ENGINE_OBJECT(ButtonParentsMenu, Kavri::AButton, "Pemlo::ButtonParentsMenu")
public:
    ButtonParentsMenu() = default;

protected:
    void PressCommand() override;
};

} // namespace Pemlo
