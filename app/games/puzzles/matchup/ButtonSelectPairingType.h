/*
 * Declares a button that carries one pairing type and acts on it through the PressCommand
 * override.
 */
#pragma once

#include "app/games/puzzles/matchup/EPairingType.h"
#include "framework/ui/AButton.h"

namespace Pemlo::PairingGame {

// A pairing type's button on the selection screen.
class ButtonSelectPairingType : public Kavri::AButton {
    ENGINE_OBJECT(ButtonSelectPairingType, Kavri::AButton,
                  "Pemlo::PairingGame::ButtonSelectPairingType")
public:
    ButtonSelectPairingType() = default;

    EPairingType pairingType() const { return m_pairingType; }

protected:
    void PressCommand() override;

private:
    // Filled through ENGINE_FIELDS, as the class has no setter; it stays NONE if nothing is
    // authored.
    EPairingType m_pairingType = EPairingType::NONE;

    ENGINE_FIELDS(m_pairingType)
};

} // namespace Pemlo::PairingGame
