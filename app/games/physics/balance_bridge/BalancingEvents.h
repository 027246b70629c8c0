#pragma once

#include "framework/events/Event.h"

namespace Pemlo::Balancing {

// A dragged weight was let go, placed or sent back.
class EventBalancingGame_OnDrop : public Kavri::Event {};
// The beam is level after a balance.
class EventBalancingGame_OnWin : public Kavri::Event {};
// Declared for the game's data; nothing raises it.
class EventBalancingGame_OnLose : public Kavri::Event {};

} // namespace Pemlo::Balancing
