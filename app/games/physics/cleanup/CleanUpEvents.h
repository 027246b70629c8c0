#pragma once

#include "framework/events/Event.h"

namespace Pemlo::CleanUp {

// A piece of trash has been sucked into the vacuum head.
class EventVacuumSuckTrash : public Kavri::Event {};

} // namespace Pemlo::CleanUp
