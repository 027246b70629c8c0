/*
 * Ties a button press to one difficulty by routing the base class's PressCommand() to
 * OnClickSelectDifficulty().
 */
#pragma once

#include "app/core/kit/EGameDifficulty.h"
#include "framework/ui/AButton.h"

namespace Pemlo::MemoryGame {

// A difficulty button of the memory game's difficulty window.
class ButtonSelectDifficulty : public Kavri::AButton {
    ENGINE_OBJECT(ButtonSelectDifficulty, Kavri::AButton,
                  "Pemlo::MemoryGame::ButtonSelectDifficulty")
public:
    ButtonSelectDifficulty() = default;

    void OnClickSelectDifficulty();
    EGameDifficulty difficulty() const { return m_gameDifficulty; }

protected:
    void PressCommand() override { OnClickSelectDifficulty(); }

private:
    // There is no setter: the value comes in through ENGINE_FIELDS, and EASY holds when nothing is
    // set there.
    EGameDifficulty m_gameDifficulty = EGameDifficulty::EASY;

    ENGINE_FIELDS(m_gameDifficulty)
};

} // namespace Pemlo::MemoryGame
