#pragma once

#include "framework/ui/AButton.h"

namespace Pemlo {

// Back to the start page behind the transition panel, with the back sound.
class ButtonReturnStartPage : public Kavri::AButton {
    ENGINE_OBJECT(ButtonReturnStartPage, Kavri::AButton, "Pemlo::ButtonReturnStartPage")
public:
    static constexpr const char* kStartPageScene = "Scene_StartPage";

protected:
    void PressCommand() override;
};

} // namespace Pemlo
