#pragma once

#include "framework/events/Event.h"

namespace Pemlo::MemoryGame {

// Raised once for every pair found.
class EventMemoryGame : public Kavri::Event {};

} // namespace Pemlo::MemoryGame
