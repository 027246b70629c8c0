#pragma once

#include "engine/core/Reflection.h"
#include "framework/ui/AButton.h"

#include <cstdint>

namespace Pemlo {

class EventParentGate_EnableNumpad;

// One key of the parental gate's pad. It follows the gate's EventParentGate_EnableNumpad
// (listening while enabled) and keeps its state until the next one.
class ButtonNumpad : public Kavri::AButton {
    ENGINE_OBJECT(ButtonNumpad, Kavri::AButton, "Pemlo::ButtonNumpad")
public:
    enum class ENumpad : std::int32_t {
        ZERO = 0,
        ONE = 1,
        TWO = 2,
        THREE = 3,
        FOUR = 4,
        FIVE = 5,
        SIX = 6,
        SEVEN = 7,
        EIGHT = 8,
        NINE = 9,
        DELETE = 10,
    };
    ENGINE_NESTED_ENUM(ENumpad, ZERO, ONE, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, DELETE)

    ButtonNumpad() = default;

    // The digit, or -1 for delete.
    int GetNumpadReturn() const;
    bool isNumpadEnabled() const { return m_isNumpadEnabled; }

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    void PressCommand() override;

private:
    void OnEnableNumpad(const EventParentGate_EnableNumpad& evt);

    ENumpad m_numpadType = ENumpad::ZERO;

    // Runtime state.
    bool m_isNumpadEnabled = true;

    ENGINE_FIELDS(m_numpadType)
};

} // namespace Pemlo
