#pragma once

#include "framework/events/Event.h"

namespace Pemlo::AnimalVet {

// One injury on the table was healed.
class EventAnimalVet_UpdateInjuryCount : public Kavri::Event {};
// One piece of the open close-up was healed.
class EventAnimalVet_UpdateMinigameCount : public Kavri::Event {};
// The last injury of the animal was healed.
class EventAnimalVet_OnWin : public Kavri::Event {};

} // namespace Pemlo::AnimalVet
