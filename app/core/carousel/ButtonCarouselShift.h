#pragma once

#include "framework/ui/AButton.h"

namespace Pemlo {

// An arrow beside the carousel: one slot along per press. Shift-left moves every panel one
// slot to the right, so the panel left of the centre comes to the centre.
class ButtonCarouselShift : public Kavri::AButton {
    ENGINE_OBJECT(ButtonCarouselShift, Kavri::AButton, "Pemlo::ButtonCarouselShift")
public:
    ButtonCarouselShift() = default;

protected:
    void PressCommand() override;

private:
    bool m_ShiftLeft = true;
    ENGINE_FIELDS(m_ShiftLeft)
};

} // namespace Pemlo
