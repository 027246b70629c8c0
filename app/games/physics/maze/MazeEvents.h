#pragma once

#include "framework/events/Event.h"

namespace Pemlo::AnimalMaze {

// The baby has reached its parent.
class EventReachedParent : public Kavri::Event {};

} // namespace Pemlo::AnimalMaze
