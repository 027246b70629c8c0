#pragma once

#include "framework/ui/AButton.h"

#include <string>

namespace Pemlo {

// Opens the store's rating page of the app. Phones open "market://" addresses; the desktop's
// opener takes only https and mailto, so there the press is refused with a log line.
class ButtonRateApp : public Kavri::AButton {
    ENGINE_OBJECT(ButtonRateApp, Kavri::AButton, "Pemlo::ButtonRateApp")
public:
    static std::string RatingLink();

protected:
    void PressCommand() override;
};

} // namespace Pemlo
