#pragma once

#include "framework/ui/AButton.h"

namespace Pemlo {

// Placed on the news spot; a press does nothing.
class ButtonNews : public Kavri::AButton {
    ENGINE_OBJECT(ButtonNews, Kavri::AButton, "Pemlo::ButtonNews")
protected:
    void PressCommand() override {}
};

} // namespace Pemlo
