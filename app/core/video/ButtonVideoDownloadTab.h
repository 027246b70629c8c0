#pragma once

#include "framework/ui/AButton.h"

namespace Pemlo {

// The video library's way to the parents' area: the parental gate, then the videos tab.
class ButtonVideoDownloadTab : public Kavri::AButton {
    ENGINE_OBJECT(ButtonVideoDownloadTab, Kavri::AButton, "Pemlo::ButtonVideoDownloadTab")

protected:
    void PressCommand() override;
};

} // namespace Pemlo
