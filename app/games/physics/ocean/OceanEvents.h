#pragma once

#include "framework/events/Event.h"

namespace Pemlo::OceanCleanup {

// The child's first touch of a round after the submarine is released: the countdown and the
// boat start.
class Event_GameStarted : public Kavri::Event {};

// The countdown ran out: everything on the play field stops and the win plays.
class Event_TimeUp : public Kavri::Event {};

} // namespace Pemlo::OceanCleanup
